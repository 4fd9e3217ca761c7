/*
 * Plays a chain of skeleton animations, one tap per link. PrepPump leads to PrepComplete, then
 * PumpAir and PhaseComplere alternate until the list is used up, and Ending hands over to the
 * completion wrapper. `executing` works as a lock that PumpAir closes and the end of each stroke
 * opens again. `currentPhase` is both the number of finished strokes and the index of the next
 * animation.
 */
#include "game/Gameplay/Steps/AirPump.hpp"

#include <algorithm>

#include "engine/physics/physics2d.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/step_anim.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

void AirPump::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  lvl.engine().trace().Event("step", {{"action", "set"}, {"step", "AirPump"}, {"phases", PhaseCount()}});
  if (phases.empty())
    lvl.engine().log().Error("AirPump: no pumping animations in 'phases' of level '" + lvl.gameObject().name +
                             "'; the first tap finishes the pumping");
}

void AirPump::PrepPump() {
  if (pumpTUT) pumpTUT->Skeleton().A = 0.5f;
  if (level->finishPhase) level->finishPhase->gameObject().SetActive(false);
  // The callback touches `this` only after checking the level's handle: the step is stored inside
  // the level, so once the level is gone its members are gone as well.
  const Handle<BaseLevel> lh = levelHandle();
  PlayStepAnimation(*level, level->currentPhase.Get(), startAnim, "AirPump", [this, lh] {
    if (lh) PrepComplete();
  });
}

void AirPump::PrepComplete() {
  if (pumpTUT) pumpTUT->gameObject().SetActive(true);
  executing = true;
  engine().trace().Event("step", {{"action", "ready"}, {"step", "AirPump"}});
}

void AirPump::PumpAir() {
  if (!executing) return;
  Physics2D* physics = engine().GetSystem<Physics2D>();
  if (physics == nullptr || !pumper) return;
  // Asks for all colliders at the point, as another one may overlap the handle and a single result
  // could be the wrong one.
  const std::vector<Collider2D*> hits = physics->OverlapPointAll(PointerWorld());
  if (std::find(hits.begin(), hits.end(), pumper.Get()) == hits.end()) return;
  AudioController& audio = *AudioController::Instance;
  // The first stroke only vibrates; the pumping sound comes from the second on.
  if (currentPhase >= 1) audio.PlaySFX(soundvfx, VFXPlayMode::OneShot);
  audio.VibrateOnceShort();
  if (pumpTUT) pumpTUT->gameObject().SetActive(false);
  // Closed before the animation starts. A second tap during the stroke would otherwise replay the
  // same index and count it twice.
  executing = false;
  engine().trace().Event("step", {{"action", "pump"}, {"step", "AirPump"}, {"tap", currentPhase + 1}});
  const Handle<BaseLevel> lh = levelHandle();
  if (currentPhase >= PhaseCount()) {
    // No animation for this stroke (an empty list): it counts at once, on the next tick.
    Tweens::DelayedCall(engine(), Handle<Object>(level), 0.0f, [this, lh] {
      if (lh) PhaseComplere();
    });
    return;
  }
  PlayStepAnimation(*level, level->currentPhase.Get(), phases[static_cast<size_t>(currentPhase)], "AirPump",
                    [this, lh] {
                      if (lh) PhaseComplere();
                    });
}

// Counts the stroke first, then decides. With three phases the bar goes to 1/3, 2/3 and 1, and the
// third call falls through to the ending. With an empty list the first call has 1 against a total
// of 0, reports 1 and ends as well.
void AirPump::PhaseComplere() {
  ++currentPhase;
  const bool first = currentPhase == 1;
  if (SkeletonAnimation* hint = pumpTUT.Get()) {
    hint->gameObject().SetActive(first);
    // Pose and tracks are reset so that nothing of the previous hint animation carries over into
    // the next one.
    hint->Skeleton().SetToSetupPose();
    hint->AnimationState().ClearTracks();
    // Between the first and the second stroke the hint shows its second animation; later it is
    // hidden, so it plays nothing.
    if (first) {
      const bool levelSix = DataController::Instance && DataController::Instance->playerData.actualLevel == 6;
      hint->AnimationState().SetAnimation(0, levelSix ? "pump_2" : "tire3", true);
    }
  }
  executing = true;
  const int total = PhaseCount();
  const float fill = DoneFraction(currentPhase, total);
  ReportProgress(fill);
  if (currentPhase < total) return;
  executing = false;
  engine().trace().Event("step", {{"action", "finish"}, {"step", "AirPump"}});
  const Handle<BaseLevel> lh = levelHandle();
  // The end of endAnim alone leads to Ending; finishAnim is started beside it and nothing waits
  // for it.
  PlayStepAnimation(*level, level->currentPhase.Get(), endAnim, "AirPump", [this, lh] {
    if (lh) Ending();
  });
  if (SkeletonAnimation* look = level->finishPhase.Get()) {
    look->AnimationState().SetAnimation(0, finishAnim, false);
    look->gameObject().SetActive(true);
  }
}

void AirPump::Ending() {
  // Calling an empty std::function throws, hence the test.
  if (onComplete) onComplete();
}

}  // namespace ls::game
