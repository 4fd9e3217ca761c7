/*
 * Sets up the asset loader once per engine and gives it what it needs to turn files into objects:
 * component types, a reader for RectTransform data and a resolver for sprites. The callbacks
 * registered here run later, during loading, and look up the render system at that moment. They
 * report failure through an error string.
 */
#include "game/content.hpp"

#include <filesystem>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_assets.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/image_loader.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/skeletal/skeletal_system.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/register_ui_types.hpp"

namespace ls::game {

namespace {

// A missing key is not an error: out keeps the value it came with, so callers pass in the current
// value as the default.
bool ReadVec2(const nlohmann::json& j, const char* key, Vec2& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
  }
  error = std::string("transform '") + key + "': expected [x, y], got " + it->dump();
  return false;
}

bool ReadRectTransform(GameObject& obj, const nlohmann::json& j, std::string& error) {
  static const char* kKeys[] = {"type",      "anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                "sizeDelta", "anchor"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Keys starting with an underscore are accepted and not read; another unlisted key fails the
    // load, which catches misspellings.
    bool known = it.key().rfind('_', 0) == 0;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) {
      error = "transform: unknown key '" + it.key() + "'";
      return false;
    }
  }
  auto& rt = obj.UseTransform<RectTransform>();
  Vec2 amin = rt.anchorMin(), amax = rt.anchorMax(), pivot = rt.pivot(), pos = rt.anchoredPosition(),
       size = rt.sizeDelta();
  // "anchor": [x, y] is a point anchor (both corners at once).
  if (!ReadVec2(j, "anchor", amin, error)) return false;
  // The explicit corners are read after this and win over the point anchor: "anchor" [0.5, 1] with
  // "anchorMax" [1, 1] gives corners (0.5, 1) and (1, 1).
  if (j.contains("anchor")) amax = amin;
  if (!ReadVec2(j, "anchorMin", amin, error) || !ReadVec2(j, "anchorMax", amax, error) ||
      !ReadVec2(j, "pivot", pivot, error) || !ReadVec2(j, "anchoredPosition", pos, error) ||
      !ReadVec2(j, "sizeDelta", size, error))
    return false;
  // Applied in one go after all reads succeed, so a malformed value leaves the layout as it was.
  rt.SetLayout(amin, amax, pivot, pos, size);
  return true;
}

}  // namespace

AssetLoader& InstallContent(Engine& engine, const std::string& assetsDir) {
  // A repeated call returns the first loader and ignores its assetsDir argument.
  if (AssetLoader* existing = engine.GetSystem<AssetLoader>()) return *existing;
  AssetLoader& loader = AssetLoader::Install(engine, assetsDir);
  TypeRegistry& types = engine.types();
  RegisterRenderTypes(types);
  RegisterUiTypes(types);
  RegisterPhysicsTypes(types);
  RegisterSkeletalTypes(types);
  RegisterAudioTypes(types);
  RegisterAudioAssets(loader);
  loader.RegisterTransformType("RectTransform", ReadRectTransform);

  // Sprites: sized now and rasterised by the render system when first drawn or in a frame's spare
  // time (RenderSystem::RequestSprite); without a render system (tests) the file must still exist.
  loader.RegisterAssetType<SpritePtr>([&engine](const AssetRequest& r, std::string& error) -> SpritePtr {
    if (!ImageFileExists(r.file.string())) {
      error = "no such file";
      return nullptr;
    }
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    // Null with no error text: the file exists, there is just nothing to draw it with.
    if (render == nullptr) return nullptr;
    const float ppu = r.written.is_object() ? r.written.value("pixelsPerUnit", 100.0f) : 100.0f;
    SpritePtr s = render->RequestSprite(r.file.string(), ppu);
    if (!s) error = "not a readable SVG or PNG";
    return s;
  });

  // Sprite paths in components (spritePath) are relative to the asset root too.
  if (RenderSystem* render = engine.GetSystem<RenderSystem>()) render->set_assetsDir(assetsDir);
  if (SkeletalSystem* skel = engine.GetSystem<SkeletalSystem>()) {
    // The root is copied because assetsDir is a reference that may be gone when the resolver runs;
    // engine is held by reference and must outlive it.
    skel->textureResolver = [&engine, root = assetsDir](const std::string& path) -> const Texture* {
      RenderSystem* render = engine.GetSystem<RenderSystem>();
      return render != nullptr ? render->textures().Load(root + "/" + path).get() : nullptr;
    };
  }
  loader.RegisterSceneFolder("scenes");
  return loader;
}

}  // namespace ls::game
