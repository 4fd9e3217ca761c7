/*
 * Resolves a mask's sprite, turns its outline into world points for the sprite renderers to clip
 * against, and decides by sorting position which renderers it cuts.
 */
#include "engine/render/sprite_mask.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"

namespace ls {

const Sprite* SpriteMask::GetSprite() {
  if (!sprite && !spritePath.empty() && HasEngine())
    if (RenderSystem* rs = engine().GetSystem<RenderSystem>())
      sprite = rs->LoadSprite(spritePath, pixelsPerUnit);
  return sprite.get();
}

std::vector<Vec2> SpriteMask::WorldOutline() {
  std::vector<Vec2> out;
  const Sprite* s = GetSprite();
  if (s == nullptr) return out;
  // Must come before the outline is read: a sprite still waiting for its pixels has none.
  s->Realise();
  const Affine2 m = transform().LocalToWorldMatrix();
  out.reserve(s->outline.size());
  for (Vec2 p : s->outline) out.push_back(m.Apply(p));
  return out;
}

bool SpriteMask::Affects(const Renderable& r) const {
  if (!isCustomRangeActive) return true;
  auto above = [](int layerA, int orderA, int layerB, int orderB) {
    return layerA != layerB ? layerA > layerB : orderA > orderB;
  };
  // With back (0, 0) and front (0, 10), order 0 on layer 0 is out, 1 to 10 are in and 11 is out.
  const bool overBack = above(r.sortingLayer, r.sortingOrder, backSortingLayer, backSortingOrder);
  const bool overFront = above(r.sortingLayer, r.sortingOrder, frontSortingLayer, frontSortingOrder);
  return overBack && !overFront;
}

}  // namespace ls
