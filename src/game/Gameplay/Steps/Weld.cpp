#include "game/Gameplay/Steps/Weld.hpp"

#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

namespace {

void ReportProgress(float fraction) {
  if (UIController* ui = UIController::Instance.Get(); ui != nullptr && ui->gameplayPanel)
    ui->gameplayPanel->UpdateProgress(fraction);
}

}  // namespace

void Weld::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  SkeletonAnimation* phase = lvl.currentPhase.Get();
  if (phase == nullptr) {
    lvl.engine().log().Error("Weld: the level '" + lvl.gameObject().name + "' has no currentPhase to play '" +
                             animName + "' on");
    missingAnimation_ = true;
  } else {
    AnimationState& state = phase->AnimationState();
    state.ClearTracks();
    phase->Skeleton().SetToSetupPose();
    TrackEntry* entry = state.SetAnimation(0, animName, false);
    // The seam only grows when Welding advances it by hand.
    phase->timeScale = 0.0f;
    const Handle<BaseLevel> lh(&lvl);
    // A zero-length seam would complete at its first Apply, before the torch has arrived: it is
    // handled like a missing one instead.
    entry->Complete.Add(
        [this, lh](TrackEntry& e) {
          if (lh && !missingAnimation_) Weld_Complete(e);
        },
        lvl);
    const Animation* anim = state.data().FindAnimation(animName);
    animTime = anim != nullptr ? anim->Duration() : 0.0f;
    missingAnimation_ = entry->IsEmpty() || animTime <= 0.0f;
    if (entry->IsEmpty())
      lvl.engine().log().Error("Weld: '" + animName + "' is not an animation of '" +
                               phase->gameObject().name + "'; the first weld finishes the step");
    else if (missingAnimation_)
      lvl.engine().log().Error("Weld: '" + animName + "' of '" + phase->gameObject().name +
                               "' has no length; the first weld finishes the step");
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
  if (const Camera* cam = Camera::main(engine())) camPos = cam->transform().position().xy();
  if (weldVFX) weldVFX->Play();
}

void Weld::StopWelding() {
  // The loop sound stops on every release, also one before the torch has arrived.
  if (AudioController* audio = AudioController::Instance.Get()) audio->StopSFX(weldsfx);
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
  const float d = (animTime / weldTime) * engine().time().deltaTime();
  // The same d goes to the entry and to timePassed, so the bar reads 1 in the frame whose Apply
  // completes the animation, before the completion handler runs.
  level->currentPhase->AnimationState().Update(d);
  timePassed += d;
  ReportProgress(timePassed / animTime);
}

void Weld::Weld_Complete(TrackEntry& /*entry*/) { Finish(); }

void Weld::Finish() {
  executing = false;
  AudioController::Instance->StopSFX(weldsfx);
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
    onComplete();
  }
  if (weldVFX) weldVFX->Stop();
}

}  // namespace ls::game
