#include "engine/audio/audio_assets.hpp"

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/engine.hpp"

namespace ls {

void RegisterAudioAssets(AssetLoader& loader) {
  loader.RegisterAssetType<AudioClipPtr>([](const AssetRequest& r, std::string& error) -> AudioClipPtr {
    // WAV paths are read where the loader's root puts them; synth names are not paths.
    const std::string ref = IsSynthRef(r.path) ? r.path : r.file.string();
    if (AudioSystem* sys = r.engine.GetSystem<AudioSystem>()) return sys->Clip(ref, error);
    return LoadAudioClip(ref, "", error);
  });
}

}  // namespace ls
