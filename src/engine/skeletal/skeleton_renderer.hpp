// Drawing a posed Skeleton as triangles: every slot in draw order with an attachment and a
// visible colour, shapes as flat-coloured triangles (outline ring first, fill over it) and
// sprites as textured quads. Consecutive parts with the same texture (all flat shapes share
// "none") go to the target in one DrawGeometry call, in draw order. Vertex positions are `toScreen` × bone
// world matrix × the attachment's baked points; colours are skeleton × slot × attachment × `alpha`. Textures
// come through a resolver (path relative to the assets folder -> texture, or null); a sprite whose texture
// does not resolve is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderable.hpp"
#include "engine/skeletal/skeleton.hpp"
#include "engine/skeletal/surface_mask.hpp"

namespace ls {

using TextureResolver = std::function<const Texture*(const std::string& path)>;

// A slot drawn through a SurfaceMask (null: drawn as usual). A Clear slot shows its colour times
// the mask. A Reveal slot shows its own colour and, over it, the same shape at the alpha `target`
// times the mask, so where a stroke has laid the look on it shows at `target` already, and
// nothing pops when the slot's own alpha reaches `target`.
struct SlotMask {
  const SurfaceMask* mask = nullptr;
  const Texture* texture = nullptr;  // the mask's uploaded texture for this frame
  float target = 1.0f;
};

class SkeletonRenderer {
 public:
  // Returns the number of triangles drawn; `batches()` tells how many calls that took.
  // `masks`, when given, is indexed like skeleton.slots() (shorter: the rest are unmasked).
  int Draw(const Skeleton& skeleton, const Affine2& toScreen, float alpha, DrawTarget& target,
           const TextureResolver* textures, const std::vector<SlotMask>* masks = nullptr);
  // The flat-shape triangles of the pose appended to one mesh (sprites are left out: a mesh has
  // one texture). For hosts that draw meshes themselves, such as a UI canvas.
  static void AppendShapes(const Skeleton& skeleton, const Affine2& m, float alpha,
                           std::vector<Vertex>& vertices, std::vector<int>& indices);

  int batches() const { return batches_; }

 private:
  void Emit(DrawTarget& target, const Texture* tex, const Affine2& m, const std::vector<Vec2>& pts,
            const std::vector<Vec2>* uvs, const std::vector<int>& tris, Color c);
  void EmitMasked(DrawTarget& target, const SlotMask& sm, const Affine2& toScreen, const Affine2& bone,
                  const std::vector<Vec2>& pts, const std::vector<int>& tris, Color c);
  int DrawMasked(DrawTarget& target, const SlotMask& sm, Color tint, const Slot& slot,
                 const Affine2& toScreen);
  void Flush(DrawTarget& target);
  // The batch being built: scratch buffers reused every frame.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  const Texture* texture_ = nullptr;
  int batches_ = 0;
};

}  // namespace ls
