/*
 * Turns world positions into finger actions for the step players. Points go through the camera to
 * screen pixels and reach the finger as presses, taps or moves. A drag starts with
 * PressAfterReaction or TracedPress, moves only once DragTaken returns true, and ends with
 * LiftFinger.
 */
#include "autoplay/drag_helpers.hpp"

#include "autoplay/finger.hpp"
#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/camera.hpp"

namespace ls::autoplay {

Vec2 ToScreen(const Camera& cam, Vec2 world) {
  const Vec3 s = cam.WorldToScreenPoint({world.x, world.y, 0.0f});
  return {s.x, s.y};
}

// With lo 0.3 and span 0.4, a box 10 wide starting at 0 is tried from 3 to 7.
Vec2 InsidePoint(const Collider2D& collider, Random& random, float lo, float span) {
  const geo::Bounds b = collider.bounds();
  for (int i = 0; i < 8; ++i) {
    // A braced list evaluates left to right: x's draw comes before y's.
    const Vec2 q{b.min.x + b.size().x * (lo + span * random.value()),
                 b.min.y + b.size().y * (lo + span * random.value())};
    if (collider.OverlapPoint(q)) return q;
  }
  return b.center();
}

Vec2 PressAfterReaction(Finger& finger, const Camera& cam, Random& random, Vec2 world, double base,
                        double spread) {
  const double reaction = base + spread * static_cast<double>(random.value());
  const Vec2 at = ToScreen(cam, world);
  finger.Press(at, reaction);
  return at;
}

Vec2 TapAfterReaction(Finger& finger, const Camera& cam, Random& random, Vec2 world, double base,
                      double spread) {
  const double reaction = base + spread * static_cast<double>(random.value());
  const Vec2 at = ToScreen(cam, world);
  finger.Tap(at, reaction);
  return at;
}

Vec2 TracedPress(Finger& finger, const Camera& cam, Random& random, Vec2 world, Trace& trace,
                 const char* target) {
  const Vec2 screen = PressAfterReaction(finger, cam, random, world);
  trace.Event("autoplay", {{"action", "press"}, {"target", target}, {"x", screen.x}, {"y", screen.y}});
  return screen;
}

void LiftFinger(Finger& finger, Trace& trace, const char* target) {
  if (!finger.down()) return;
  finger.Release(0.05);
  trace.Event("autoplay", {{"action", "release"}, {"target", target}});
}

bool DragTaken(Finger& finger, bool stepDragging) {
  if (!finger.held()) return false;
  if (!stepDragging) {
    // A finger with a move still queued is left to finish it; the release comes on a later call.
    if (!finger.busy()) finger.Release(0.05);
    return false;
  }
  return true;
}

Vec2 StepToward(Vec2 from, Vec2 target, float reach) {
  const Vec2 delta = target - from;
  const float dist = delta.Magnitude();
  // From (0, 0) to (3, 4) with reach 1 the scale is 0.2, giving (0.6, 0.8). The zero test keeps a
  // negative reach from causing a division by zero.
  return dist <= reach || dist <= 0.0f ? target : from + delta * (reach / dist);
}

void MoveToolBy(Finger& finger, const Camera& cam, Vec2 from, Vec2 next) {
  // Only the difference of the two screen points is used, so the finger need not be on the tool's
  // centre.
  finger.MoveTo(finger.position() + (ToScreen(cam, next) - ToScreen(cam, from)));
}

}  // namespace ls::autoplay
