// SurfaceMask: how much of a look shows, texel by texel, over a rectangle of skeleton space. The
// CPU paints it (a tool's stroke is a capsule: a segment with round ends) and the skeleton renderer
// draws the slots bound to it with the mask as their alpha. A Clear mask starts fully shown and a
// stroke wipes it away (mud, foam, rust); a Reveal mask starts empty and a stroke lays it on
// (putty, paint). Stroke edges are soft over about 1.5 texels, so the picture does not alias.
// The texture is made by the target that draws it and rewritten only in the rectangle that changed
// since the last upload, once per drawn frame. Tiles of 32x32 texels count what the strokes have
// changed, so the renderer draws a slot over untouched or finished texels as a plain shape (or not
// at all) and only the slots strokes are crossing through the mask.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderable.hpp"

namespace ls {

class SurfaceMask {
 public:
  enum class Mode { Clear, Reveal };

  // The rectangle [min, max] of skeleton space at `texelsPerUnit`; each side is kept within
  // 1..kMaxSide texels (the density drops for a very large rectangle).
  SurfaceMask(Vec2 min, Vec2 max, float texelsPerUnit, Mode mode);
  static constexpr int kMaxSide = 2048;

  Mode mode() const { return mode_; }
  int width() const { return w_; }
  int height() const { return h_; }
  Vec2 min() const { return min_; }
  Vec2 max() const { return max_; }

  // Paints the capsule from a to b of `radius` skeleton units.
  void Stroke(Vec2 a, Vec2 b, float radius);
  // How much of the look shows at a skeleton point, 0..1 (outside the rectangle: as it started).
  float Shown(Vec2 p) const;
  // The share of texels inside a skeleton rectangle that the strokes have reached (changed by half
  // or more), for tests and the trace.
  float WorkedShare(Vec2 lo, Vec2 hi) const;
  // Where a skeleton rectangle stands: no texel changed yet (the look as it started), every texel
  // at its end (nothing of a Clear look left, a Reveal look whole; only for a rectangle inside
  // the mask's), or some of each. Judged by whole tiles, so Partly may hold untouched texels.
  enum class Progress { Untouched, Finished, Partly };
  Progress ProgressIn(Vec2 lo, Vec2 hi) const;
  // A skeleton point as texture coordinates (0..1, v down).
  Vec2 Uv(Vec2 p) const;

  // The texture for `target`, made on first use (or when another target draws it) and updated in
  // the rectangle changed since the last call; null when the target cannot make textures.
  const Texture* Upload(DrawTarget& target);
  bool pending() const { return dirtyX1_ > dirtyX0_; }

 private:
  void MarkDirty(int x0, int y0, int x1, int y1);
  Mode mode_;
  Vec2 min_, max_;
  int w_ = 1, h_ = 1;
  float sx_ = 1, sy_ = 1;                                      // texels per unit on each axis
  std::vector<uint8_t> shown_;                                 // 255 = the look fully shows
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // half-open, texels
  std::shared_ptr<Texture> texture_;
  const DrawTarget* owner_ = nullptr;
  std::vector<uint32_t> rows_;  // upload scratch
  static constexpr int kTile = 32;
  int tilesX_ = 1, tilesY_ = 1;
  std::vector<int> changed_;   // per tile: texels no longer at their start value
  std::vector<int> finished_;  // per tile: texels at their end value (0 for Clear, 255 for Reveal)
};

}  // namespace ls
