// Lets scene and template files fill clip fields (any field of type AudioClipPtr, the AudioSource
// "clip" included): "synth:<name>" for a synthesized clip, or a WAV path under the asset root.
// Clips go through the engine's AudioSystem cache when it has one, so a clip named by a file and
// by code is one copy. A bad reference fails the file with the loader's usual message, e.g.
//   assets/scenes/Main.json: Audio: field 'ButtonClick': asset 'synth:clik': unknown synthesized clip 'clik'
#pragma once

namespace ls {

class AssetLoader;

void RegisterAudioAssets(AssetLoader& loader);

}  // namespace ls
