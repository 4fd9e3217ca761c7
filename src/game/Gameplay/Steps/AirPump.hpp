// AirPump: the tyre-pumping step, driven by taps on the pump handle. The level calls PrepPump
// after SetStepData: the hint (pumpTUT, a skeleton) goes half transparent, the finished look
// (the level's finishPhase) is hidden and startAnim plays on the level's currentPhase; at its end
// the hint shows and the step is executing. A press is a tap (PumpAir): only one on the `pumper`
// collider counts (every collider under the pointer is looked at); it vibrates, plays soundvfx
// from the second tap on, hides the hint and plays the next entry of `phases`; taps while that
// animation plays are ignored (`executing` false). At its end the bar reads taps / phases, the
// hint shows again only between the first and the second tap, with its looping second animation
// ("pump_2" in level 6, "tire3" elsewhere); after the last phase endAnim plays on currentPhase,
// finishAnim on the shown finishPhase, and endAnim's end calls onComplete.
// Bad scene data does not hold the level: an unknown animation is named in the log and skipped;
// an empty `phases` list makes the first tap the last.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/skeletal/skeleton_animation.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls::game {

class AirPump : public BaseStep {
 public:
  const char* StepName() const override { return "AirPump"; }
  Handle<Collider2D> pumper;
  std::string startAnim;
  std::string endAnim;
  std::vector<std::string> phases;
  int currentPhase = 0;  // taps completed
  Handle<SkeletonAnimation> pumpTUT;

  // The base behaviour, plus the trace line the built-in player reads.
  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void PrepPump();
  void PrepComplete();
  void PumpAir();
  void PhaseComplere();
  void Ending();

  // The pump handle, for the built-in player.
  Transform* tool() const { return pumper ? &pumper->transform() : nullptr; }

 private:
  int PhaseCount() const { return static_cast<int>(phases.size()); }
};

}  // namespace ls::game
