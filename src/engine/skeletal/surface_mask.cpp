/*
 * Paints strokes into a grid of one byte per texel and answers questions about it from those bytes
 * or from counts kept per tile. The constructor fixes the grid and the scales that turn skeleton
 * units into texels. Stroke then moves bytes towards their end value, raises the tile counts and
 * grows one dirty rectangle, which Upload copies to the texture and empties. ProgressIn reads the
 * counts and not the bytes, so code that writes shown_ must keep changed_ and finished_ in step.
 */
#include "engine/skeletal/surface_mask.hpp"

#include <algorithm>
#include <cmath>

namespace ls {

SurfaceMask::SurfaceMask(Vec2 min, Vec2 max, float texelsPerUnit, Mode mode)
    : mode_(mode), min_(min), max_(max) {
  // The floor keeps the divisions below away from zero for an empty or inverted rectangle; max_ is
  // rewritten further down to match.
  const float spanX = std::max(max.x - min.x, 1e-3f), spanY = std::max(max.y - min.y, 1e-3f);
  float density = std::max(texelsPerUnit, 1.0f);
  // The tighter side sets the density for both axes. A 128 x 64 unit rectangle at 32 texels per
  // unit would be 4096 wide, so density drops to min(32, 16, 32) = 16 and the grid is 2048 x 1024.
  density = std::min({density, kMaxSide / spanX, kMaxSide / spanY});
  w_ = std::clamp(static_cast<int>(std::ceil(spanX * density)), 1, kMaxSide);
  h_ = std::clamp(static_cast<int>(std::ceil(spanY * density)), 1, kMaxSide);
  max_ = {min.x + spanX, min.y + spanY};
  // Taken from the whole texel counts, not from density: ceil may have added part of a texel, so
  // the two axes can differ slightly.
  sx_ = static_cast<float>(w_) / spanX;
  sy_ = static_cast<float>(h_) / spanY;
  shown_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), mode == Mode::Clear ? 255 : 0);
  // Rounds up so a partial tile gets its own count: 100 texels make 4 tiles, the last 4 texels
  // wide.
  tilesX_ = (w_ + kTile - 1) / kTile;
  tilesY_ = (h_ + kTile - 1) / kTile;
  changed_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), 0);
  finished_.assign(changed_.size(), 0);
  MarkDirty(0, 0, w_, h_);
}

void SurfaceMask::MarkDirty(int x0, int y0, int x1, int y1) {
  // An empty rectangle is replaced, not merged. Its bounds are 0 after an upload, and a union with
  // them would stretch the next one to the top left corner.
  if (!pending()) {
    dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
    return;
  }
  dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
  dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
}

void SurfaceMask::Stroke(Vec2 a, Vec2 b, float radius) {
  // The negated test also rejects a NaN radius. One NaN or infinite coordinate makes the sum
  // non-finite, which keeps it out of the int casts below.
  if (!(radius > 0.0f) || !std::isfinite(a.x + a.y + b.x + b.y)) return;
  // Texel space: x right, y down from the top edge (max.y), as the texture stores it.
  auto toTexel = [&](Vec2 p) { return Vec2{(p.x - min_.x) * sx_, (max_.y - p.y) * sy_}; };
  const Vec2 ta = toTexel(a), tb = toTexel(b);
  const float rx = radius * sx_, ry = radius * sy_;
  // The margin of 2 texels leaves room for the soft rim, which reaches 0.75 texel past the radius.
  // Bounds are half-open and clipped to the grid.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(ta.x, tb.x) - rx - 2)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(std::max(ta.x, tb.x) + rx + 2)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(ta.y, tb.y) - ry - 2)));
  const int y1 = std::min(h_, static_cast<int>(std::ceil(std::max(ta.y, tb.y) + ry + 2)));
  if (x0 >= x1 || y0 >= y1) return;
  // Distances are measured with y scaled to x's density, so a circle stays round in world units.
  const float k = ry > 0.0f ? rx / ry : 1.0f;
  const Vec2 d{tb.x - ta.x, (tb.y - ta.y) * k};
  const float len2 = d.x * d.x + d.y * d.y;
  constexpr float kSoft = 1.5f;
  const float rr = rx;
  const uint8_t start = mode_ == Mode::Clear ? 255 : 0, end = mode_ == Mode::Clear ? 0 : 255;
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
    const float py = (static_cast<float>(y) + 0.5f - ta.y) * k;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f - ta.x;
      // Nearest point on the segment as a fraction of its length. Clamping it gives the round
      // ends, and a zero-length stroke becomes a dot.
      float t = len2 > 0.0f ? (px * d.x + py * d.y) / len2 : 0.0f;
      t = std::clamp(t, 0.0f, 1.0f);
      const float ex = px - d.x * t, ey = py - d.y * t;
      const float dist = std::sqrt(ex * ex + ey * ey);
      // With rr = 10, cover is 1 up to distance 9.25, 0.5 at 10 and 0 from 10.75.
      const float cover = std::clamp((rr + kSoft * 0.5f - dist) / kSoft, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      const int c = static_cast<int>(cover * 255.0f + 0.5f);
      uint8_t& v = row[x];
      const uint8_t old = v;
      // Min and max keep the strongest cover instead of adding it up, so overlapping soft rims do
      // not build up and repeating a stroke changes nothing.
      if (mode_ == Mode::Clear)
        v = static_cast<uint8_t>(std::min<int>(v, 255 - c));
      else
        v = static_cast<uint8_t>(std::max<int>(v, c));
      // Without this a texel already at its end would be counted as finished again.
      if (v == old) continue;
      // Strokes only move a texel towards its end, so each count rises once per texel.
      const size_t tile =
          static_cast<size_t>(y / kTile) * static_cast<size_t>(tilesX_) + static_cast<size_t>(x / kTile);
      // Both counts rise in one write when a stroke takes a texel straight from start to end.
      if (old == start) ++changed_[tile];
      if (v == end) ++finished_[tile];
    }
  }
  MarkDirty(x0, y0, x1, y1);
}

float SurfaceMask::Shown(Vec2 p) const {
  // floor matters here: a plain cast would turn -0.5 into 0 and read a point outside as the first
  // texel.
  const int x = static_cast<int>(std::floor((p.x - min_.x) * sx_));
  const int y = static_cast<int>(std::floor((max_.y - p.y) * sy_));
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return mode_ == Mode::Clear ? 1.0f : 0.0f;
  return static_cast<float>(
             shown_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]) /
         255.0f;
}

float SurfaceMask::WorkedShare(Vec2 lo, Vec2 hi) const {
  const int x0 = std::clamp(static_cast<int>(std::floor((lo.x - min_.x) * sx_)), 0, w_);
  const int x1 = std::clamp(static_cast<int>(std::ceil((hi.x - min_.x) * sx_)), 0, w_);
  // y is flipped, so the upper edge hi.y gives the first row. Texels only partly inside the
  // rectangle count in full.
  const int y0 = std::clamp(static_cast<int>(std::floor((max_.y - hi.y) * sy_)), 0, h_);
  const int y1 = std::clamp(static_cast<int>(std::ceil((max_.y - lo.y) * sy_)), 0, h_);
  if (x0 >= x1 || y0 >= y1) return 0.0f;
  int worked = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int v = shown_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
      // Half cover rounds to c = 128, which leaves 127 in a Clear mask and 128 in a Reveal mask;
      // both count as worked.
      worked += mode_ == Mode::Clear ? (v <= 127) : (v >= 128);
    }
  return static_cast<float>(worked) / static_cast<float>((x1 - x0) * (y1 - y0));
}

SurfaceMask::Progress SurfaceMask::ProgressIn(Vec2 lo, Vec2 hi) const {
  const float fx0 = (lo.x - min_.x) * sx_, fx1 = (hi.x - min_.x) * sx_;
  const float fy0 = (max_.y - hi.y) * sy_, fy1 = (max_.y - lo.y) * sy_;
  // Tested on the unclamped values, since the clamps below would hide an overhang.
  const bool inside =
      fx0 >= 0.0f && fy0 >= 0.0f && fx1 <= static_cast<float>(w_) && fy1 <= static_cast<float>(h_);
  const int x0 = std::clamp(static_cast<int>(std::floor(fx0)), 0, w_),
            x1 = std::clamp(static_cast<int>(std::ceil(fx1)), 0, w_);
  const int y0 = std::clamp(static_cast<int>(std::floor(fy0)), 0, h_),
            y1 = std::clamp(static_cast<int>(std::ceil(fy1)), 0, h_);
  if (x0 >= x1 || y0 >= y1) return Progress::Untouched;  // wholly outside: as it started
  // Starting from inside means a rectangle hanging over the mask's edge is never Finished.
  bool anyChanged = false, allFinished = inside;
  // y1 is exclusive, hence the -1: rows 0 to 32 touch tile 0 only.
  for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty)
    for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
      const size_t tile = static_cast<size_t>(ty) * static_cast<size_t>(tilesX_) + static_cast<size_t>(tx);
      // Tiles on the right and bottom edges may be cut short, so the full count is worked out per
      // tile.
      const int texels =
          (std::min(w_, (tx + 1) * kTile) - tx * kTile) * (std::min(h_, (ty + 1) * kTile) - ty * kTile);
      anyChanged = anyChanged || changed_[tile] > 0;
      allFinished = allFinished && finished_[tile] == texels;
    }
  // Checked first, because finished texels have also been counted as changed.
  if (allFinished) return Progress::Finished;
  return anyChanged ? Progress::Partly : Progress::Untouched;
}

Vec2 SurfaceMask::Uv(Vec2 p) const {
  return {(p.x - min_.x) / (max_.x - min_.x), (max_.y - p.y) / (max_.y - min_.y)};
}

const Texture* SurfaceMask::Upload(DrawTarget& target) {
  // A new texture holds none of the earlier uploads, so the whole grid is queued again.
  if (texture_ == nullptr || owner_ != &target) {
    texture_ = target.CreateUpdatableTexture(w_, h_);
    owner_ = &target;
    MarkDirty(0, 0, w_, h_);
  }
  // Leaves the dirty rectangle as it is, so a later call tries again with nothing lost.
  if (texture_ == nullptr) return nullptr;
  if (pending()) {
    const int w = dirtyX1_ - dirtyX0_, h = dirtyY1_ - dirtyY0_;
    rows_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = shown_.data() + static_cast<size_t>(dirtyY0_ + y) * static_cast<size_t>(w_) +
                           static_cast<size_t>(dirtyX0_);
      uint32_t* dst = rows_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
      // White with the mask value in the top byte as alpha: 128 becomes 0x80FFFFFF. Rows are
      // packed w wide, hence the pitch of w * 4 below.
      for (int x = 0; x < w; ++x) dst[x] = (static_cast<uint32_t>(src[x]) << 24) | 0x00FFFFFFu;
    }
    target.UpdateTexture(*texture_, dirtyX0_, dirtyY0_, w, h, rows_.data(), w * 4);
    // Cleared only after the update has read the bounds; this makes pending() false.
    dirtyX0_ = dirtyX1_ = dirtyY0_ = dirtyY1_ = 0;
  }
  return texture_.get();
}

}  // namespace ls
