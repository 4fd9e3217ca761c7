/*
 * Lets the player drag a torch and advances the weld animation while the torch moves inside
 * weldArea. SetStepData prepares that animation, PrepWeld brings the torch in and sets executing
 * on arrival, and a press sets dragging so that Welding may work. Finish is reached through the
 * animation's completion event, or straight from Welding when there is no usable animation. It
 * sends the torch away and then calls onComplete.
 */
#include "game/Gameplay/Steps/Weld.hpp"

#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/Gameplay/Steps/step_anim.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

void Weld::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  SkeletonAnimation* phase = lvl.currentPhase.Get();
  if (phase == nullptr) {
    lvl.engine().log().Error("Weld: the level '" + lvl.gameObject().name + "' has no currentPhase to play '" +
                             animName + "' on");
    missingAnimation_ = true;
  } else {
    const Handle<BaseLevel> lh(&lvl);
    // The seam only grows when Welding advances it by hand; a zero-length seam is handled like a
    // missing one.
    missingAnimation_ = !PrepScrubAnimation(
        lvl, *phase, animName, "Weld", "the first weld",
        [this, lh](TrackEntry& e) {
          // The event leads to Finish only when the animation was prepared. Otherwise Welding
          // calls Finish itself, and the event must not end the step a second time.
          if (lh && !missingAnimation_) Weld_Complete(e);
        },
        animTime);
  }
  lvl.engine().trace().Event("step", {{"action", "set"},
                                      {"step", "Weld"},
                                      {"anim", animName},
                                      {"animTime", animTime},
                                      {"weldTime", weldTime}});
}

void Weld::PrepWeld() {
  if (!welder) return;
  const bool lowered = DataController::Instance && DataController::Instance->playerData.actualLevel == 5;
  const Handle<BaseLevel> lh = levelHandle();
  Tweens::DOMoveY(*welder, lowered ? -1.0f : -0.5f, 0.5f).OnComplete([this, lh] {
    if (!lh) return;
    AudioController::Instance->PlaySFX(weldStart, VFXPlayMode::OneShot);
    if (handTUT) handTUT->SetActive(true);
    executing = true;
    lh->engine().trace().Event("step", {{"action", "ready"}, {"step", "Weld"}});
  });
}

void Weld::StartWelding() {
  if (handTUT) handTUT->SetActive(false);
  if (!executing) return;
  AudioController& audio = *AudioController::Instance;
  audio.VibrateLoop();
  audio.PlaySFX(weldsfx, VFXPlayMode::Loop);
  dragging = true;
  RecordPress(welder, welderCurrent);
  // Taken once per press and handed to PlaceTool on each moved frame. Without a main camera the
  // earlier value stays.
  if (const Camera* cam = Camera::main(engine())) camPos = cam->transform().position().xy();
  if (weldVFX) weldVFX->Play();
}

void Weld::StopWelding() {
  // The loop sound stops on every release, also one before the torch has arrived.
  StopLoopSound(weldsfx);
  if (!executing) return;
  dragging = false;
  if (weldVFX) weldVFX->Stop();
}

void Weld::Welding() {
  if (!executing || !dragging || !welder) return;
  if (!PointerMoved()) return;
  PlaceTool(*welder, welderCurrent, bound1, bound2, camPos);

  Physics2D* physics = engine().GetSystem<Physics2D>();
  if (physics == nullptr || !weldArea) return;
  // Other colliders may lie over the same spot, so all hits are searched for weldArea instead of
  // trusting a single one.
  bool inside = false;
  for (Collider2D* c : physics->OverlapPointAll(welder->position().xy()))
    if (c == weldArea.Get()) inside = true;
  if (!inside) return;

  if (missingAnimation_) {
    // Nothing to grow: the first weld counts as the whole seam rather than hold the level forever.
    ReportProgress(1.0f);
    Finish();
    return;
  }
  // With animTime 2 and weldTime 10, a frame of 0.02 s advances the seam by 0.004 s, so 500 such
  // frames complete it. The step is not ended here but by the completion event.
  ReportProgress(
      ScrubAnimation(*level->currentPhase, animTime, weldTime, engine().time().deltaTime(), timePassed));
}

void Weld::Weld_Complete(TrackEntry& /*entry*/) { Finish(); }

void Weld::Finish() {
  executing = false;
  AudioController::Instance->StopSFX(weldsfx);
  // The seam was held at time scale 0; without this reset, later animations on the phase would
  // stand still.
  if (SkeletonAnimation* phase = level->currentPhase.Get()) phase->timeScale = 1.0f;
  if (welder) {
    const Handle<BaseLevel> lh = levelHandle();
    const Handle<Transform> torch = welder;
    Tweens::DOMove(*welder, {0, -20, 0}, 0.5f).OnComplete([this, lh, torch] {
      if (!lh) return;
      if (torch) torch->gameObject().SetActive(false);
      if (onComplete) onComplete();
    });
  } else if (onComplete) {
    // With no torch there is no move to wait for, so the level is told at once.
    onComplete();
  }
  // Needed here because executing is already false, so StopWelding returns before it reaches the
  // sparks.
  if (weldVFX) weldVFX->Stop();
}

}  // namespace ls::game
