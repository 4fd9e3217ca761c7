// A scene or template file (docs/scene-format.md) as a content author hands it over, read by the
// asset loader into an engine with the engine's component types (UI, rendering, physics,
// skeletons): any bytes are either refused with one error naming the file, leaving no object
// behind, or built, woken and run for a frame. The first input byte picks a scene (even) or a
// template (odd); the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/ui/register_ui_types.hpp"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("liftshine-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p / "scenes");
    std::filesystem::create_directories(p / "levels");
    return p;
  }();
  return root;
}

size_t ObjectCount(const ls::Engine& engine) { return engine.AllRootObjects().size(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool asTemplate = (data[0] & 1) != 0;
  const std::string relative = asTemplate ? "levels/Fuzz.json" : "scenes/Fuzz.json";
  {
    std::ofstream out(Root() / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  ls::Engine engine;
  engine.log().set_stderrEnabled(false);
  ls::RegisterUiTypes(engine.types());
  ls::RegisterRenderTypes(engine.types());
  ls::RegisterPhysicsTypes(engine.types());
  ls::RegisterSkeletalTypes(engine.types());
  ls::AssetLoader& loader = ls::AssetLoader::Install(engine, Root());
  const size_t before = ObjectCount(engine);
  if (asTemplate) {
    if (loader.LoadTemplate(relative) == nullptr &&
        loader.lastError().find(ls::AssetLoader::DisplayName(relative)) == std::string::npos)
      __builtin_trap();
  } else {
    const ls::LoadResult r = loader.LoadSceneFile(relative);
    if (!r) {
      if (r.error.find(ls::AssetLoader::DisplayName(relative)) == std::string::npos) __builtin_trap();
      if (ObjectCount(engine) != before) __builtin_trap();  // a refused file leaves nothing behind
    }
  }
  engine.Frame();
  engine.Quit();
  return 0;
}
