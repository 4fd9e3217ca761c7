// InstallContent: connects the engine modules to the game's asset files — the scene loader (with
// its asset resolvers for sprites, clips and the RectTransform reader), every module's component
// types, the skeleton texture resolver, and the scene folder. Safe to call once per engine.
#pragma once

#include <string>

namespace ls {
class Engine;
class AssetLoader;
}  // namespace ls

namespace ls::game {

AssetLoader& InstallContent(Engine& engine, const std::string& assetsDir);

}  // namespace ls::game
