// A contact sheet for the level content skeleton tests: poses drawn into a grid of cells on one
// software target, then pixels of a colour counted in a box given in skeleton units. Cell i sits
// in column i % cols and row i / cols; the skeleton's origin in it is `dx` pixels right of the
// cell's centre and `baseline` pixels below its top, at `ppu` pixels a unit, y up. The sheet is
// cleared to a mid tone (120, 135, 150), so that white can only be foam, gloss or sparkle. A box's
// edges are the origin plus the offsets truncated to whole pixels; its cells are sampled every
// second pixel (Count). Check ok() before drawing: the target may fail to open.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "level_assets.hpp"

namespace ls::level_assets {

class Sheet {
 public:
  Sheet(int cells, int cols, int cw, int ch, float ppu, int baseline, int dx = 0)
      : cols_(cols),
        cw_(cw),
        ch_(ch),
        baseline_(baseline),
        dx_(dx),
        ppu_(ppu),
        target_(cw * cols, ch * ((cells + cols - 1) / cols)) {
    if (target_.ok()) target_.Clear(120, 135, 150);
  }

  bool ok() const { return target_.ok(); }
  test::SurfaceTarget& target() { return target_; }

  std::pair<int, int> Origin(int i) const {
    return {(i % cols_) * cw_ + cw_ / 2 + dx_, (i / cols_) * ch_ + baseline_};
  }

  // Draws `anim` of d at time t (null: the setup pose) in cell i.
  void Draw(int i, const std::shared_ptr<const SkeletonData>& d, const char* anim, float t) {
    const auto [x, y] = Origin(i);
    renderer_.Draw(*Pose(d, anim, t), View(static_cast<float>(x), static_cast<float>(y), ppu_), 1.0f, target_,
                   nullptr);
  }

  // Pixels passing `pred` in the box x0..x1, y0..y1 (skeleton units, y up) of cell i.
  int Box(int i, float x0, float y0, float x1, float y1, const std::function<bool(SDL_Color)>& pred) {
    const auto [ox, oy] = Origin(i);
    return Count(target_, ox + static_cast<int>(x0 * ppu_), oy - static_cast<int>(y1 * ppu_),
                 static_cast<int>((x1 - x0) * ppu_), static_cast<int>((y1 - y0) * ppu_), pred);
  }

 private:
  int cols_ = 1;
  int cw_ = 0;
  int ch_ = 0;
  int baseline_ = 0;
  int dx_ = 0;
  float ppu_ = 1.0f;
  test::SurfaceTarget target_;
  SkeletonRenderer renderer_;
};

}  // namespace ls::level_assets
