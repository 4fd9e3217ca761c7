// SurfaceWork: the vehicle's look answers a tool stroke by stroke. When a rubbing step (the hose,
// the foam gun, every filler) starts, it binds SurfaceMasks on the look it works on for the slots
// its finish animation changes: a slot that is showing and that the finish fades out (mud, dust,
// rust, foam at the rinse) is wiped away under the tool's path (Clear), a hidden slot the finish
// fades in (putty, paint, foam at the foaming, the wet glaze) is laid on under it at the alpha the
// finish gives it (Reveal). The stroke radius is the radius the step counts its grid with, so the
// look clears in step with the bar. The finish animation then completes the look; the masks are let
// go when it ends. Everything is a function of the strokes, so a seeded run draws the same frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "engine/skeletal/surface_mask.hpp"

namespace ls::game {

class SurfaceWork {
 public:
  // Binds the masks on `view` (over any binding a slot still has from an earlier step). Returns the
  // number of slots bound.
  int Begin(SkeletonAnimation* view, const std::string& finishAnim, float texelsPerUnit);
  // The tool's working end at `world`, `radius` world units wide: the path from the last point of
  // this press to here is worked.
  void Stroke(Vec2 world, float radius);
  // The finger lifted: the next stroke starts a new path.
  void Lift() { hasLast_ = false; }
  // The finish animation `entry` has started on the view: the masks go when it completes or ends
  // (at once without an entry).
  void Finish(TrackEntry* entry);

  // Whether the world point lies on (or within `margin` world units of) a slot this work binds, in
  // the pose the look shows now (the exact distance to the slot's triangles). The sheen and the
  // water over the whole body (IsSheen) are not the look a tool works on: they answer the strokes
  // but do not say where the work is.
  bool OnLook(Vec2 world, float margin) const;
  // Slots named shine*, wet*, drop* or damp*: highlights, wet gloss, water drops and the damp a wipe
  // leaves, which come and go over the whole surface with the look.
  static bool IsSheen(const std::string& slot);

  const SurfaceMask* clearMask() const { return clear_.get(); }
  const SurfaceMask* revealMask() const { return reveal_.get(); }
  int bound() const { return bound_; }

  // Texels per world unit for a view at `orthographicSize` on a screen `screenHeight` pixels high:
  // about one texel per screen pixel.
  static float DensityFor(float orthographicSize, int screenHeight);

 private:
  Handle<SkeletonAnimation> view_;
  std::shared_ptr<SurfaceMask> clear_, reveal_;
  int bound_ = 0;
  std::vector<std::string> slots_;  // the bound slots' names
  bool hasLast_ = false;
  Vec2 last_{};
};

}  // namespace ls::game
