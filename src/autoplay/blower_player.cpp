/*
 * Drives the blower with one finger in a cycle of press, confirm and drag. Play keeps its place in
 * members between calls: with the finger up it queues a press and forgets its leaf, then returns
 * early until DragTaken sees the step dragging, and from then on moves the finger once per call.
 * PickLeaf chooses the target and restarts its clock and speed; Stop lifts the finger and drops
 * the leaf.
 */
#include "autoplay/blower_player.hpp"

#include <algorithm>
#include <cmath>

#include "autoplay/drag_helpers.hpp"
#include "autoplay/finger.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "game/Gameplay/Steps/AirBlow.hpp"

namespace ls::autoplay {

bool BlowerPlayer::PickLeaf(const game::AirBlow& blow) {
  const Vec2 from = blow.tool()->position().xy();
  // The second round matters when the first finds only passed-over leaves: with one leaf left that
  // timed out, round one skips it, the list is cleared, and round two picks it again with a fresh
  // clock.
  for (int round = 0; round < 2; ++round) {
    float best = 1e30f;
    leaf_ = -1;
    for (size_t i = 0; i < blow.trash.size() && i < blow.cleaned.size(); ++i) {
      const int k = static_cast<int>(i);
      if (blow.cleaned[i] || !blow.trash[i]) continue;
      if (std::find(passedOver_.begin(), passedOver_.end(), k) != passedOver_.end()) continue;
      const float d = Vec2::Distance(blow.trash[i]->position(), from);
      if (d < best) {
        best = d;
        leaf_ = k;
      }
    }
    if (leaf_ >= 0) break;
    passedOver_.clear();  // every leaf left was passed over: try them all again
  }
  if (leaf_ < 0) return false;
  leafSince_ = engine_.time().unscaledTimeAsDouble();
  // Gives 3.2 to 4.8 units per second.
  speed_ = kSpeed * (0.8f + 0.4f * engine_.random().value());
  return true;
}

void BlowerPlayer::Play(game::BaseStep& step, Finger& finger) {
  auto* blow = dynamic_cast<game::AirBlow*>(&step);
  const Camera* cam = Camera::main(engine_);
  if (blow == nullptr || blow->tool() == nullptr || cam == nullptr) return;
  const Vec2 tool = blow->tool()->position().xy();
  if (!finger.down()) {
    const Vec2 at = PressAfterReaction(finger, *cam, engine_.random(), tool);
    pressQueued_ = true;
    leaf_ = -1;
    engine_.trace().Event("autoplay", {{"action", "press"}, {"target", "blower"}, {"x", at.x}, {"y", at.y}});
    return;
  }
  if (!DragTaken(finger, blow->dragging)) return;  // the press is still to come, or is being lifted
  if (pressQueued_) {
    pressQueued_ = false;
    engine_.trace().Event("autoplay", {{"action", "drag"}, {"step", "AirBlow"}});
  }
  const double now = engine_.time().unscaledTimeAsDouble();
  const bool lost = leaf_ < 0 || static_cast<size_t>(leaf_) >= blow->cleaned.size() ||
                    blow->cleaned[static_cast<size_t>(leaf_)] || !blow->trash[static_cast<size_t>(leaf_)];
  // Goes before PickLeaf, which could otherwise choose the same nearest leaf again.
  if (!lost && now - leafSince_ > 3.0) passedOver_.push_back(leaf_);
  if ((lost || now - leafSince_ > 3.0) && !PickLeaf(*blow)) return;
  const Vec2 target = blow->trash[static_cast<size_t>(leaf_)]->position();
  const float reach = speed_ * engine_.time().unscaledDeltaTime();
  Vec2 next = StepToward(tool, target, reach);
  if ((target - tool).Magnitude() <= reach) {
    // Right over the leaf: keep the blower moving a little around it.
    circle_ += 1.3f;
    // At 4 units per second and 0.02 s a frame reach is 0.08, so the cap holds the circle to 0.05.
    next = target + Vec2{std::cos(circle_), std::sin(circle_)} * std::min(reach, 0.05f);
  }
  MoveToolBy(finger, *cam, tool, next);
}

void BlowerPlayer::Stop(Finger& finger) {
  LiftFinger(finger, engine_.trace(), "blower");
  pressQueued_ = false;
  leaf_ = -1;
}

}  // namespace ls::autoplay
