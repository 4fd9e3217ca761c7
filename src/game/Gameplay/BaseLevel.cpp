/*
 * Supplies the timed building blocks that level scripts chain together: moving the car, offering
 * choices, driving the step bar and ending the level. Control passes through callbacks: a block
 * starts a tween, a delayed call or a panel prompt and returns at once, and the next step runs
 * when that finishes. The blocks share the car, the sampled grid and the two chosen indices, which
 * later steps read. Start must run first, since it builds the grid and records the resting
 * position that DriveIn returns to.
 */
#include "game/Gameplay/BaseLevel.hpp"

#include "engine/physics/physics2d.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"
#include "game/UI/Panels/WinPanel.hpp"

namespace ls::game {

void BaseLevel::Start() {
  GeneratingMatrix();
  dataCtrl = DataController::Instance;
  gameCtrl = GameController::Instance;
  bgCtrl = BGController::Instance;
  uiCtrl = UIController::Instance;
  if (bgCtrl) bgCtrl->SetBG(1);
  if (car) firstPos = car->transform().position();
}

// Samples the car's bounding box at even steps and keeps the points that lie inside the collider.
// Counts of 10 by 10 are intervals, giving 11 rows of up to 11 points, bottom row first. Points
// outside are left out, so a position within a row is not a column number, and a row may be empty.
// A missing car or a negative matrixRow leaves the grid empty.
void BaseLevel::GeneratingMatrix() {
  matrix = {};
  Collider2D* c = car.Get();
  if (c == nullptr) return;
  // Brings the physics side up to date with the transforms, so the bounds and overlap tests see a
  // car that a tween has just moved.
  if (Physics2D* physics = engine().GetSystem<Physics2D>()) physics->SyncTransforms();
  const geo::Bounds b = c->bounds();
  if (matrixRow < 0) return;
  // A count of 0 would divide by zero: it is taken as one interval (the box's two edges).
  const int rows = std::max(matrixRow, 1);
  const int cols = std::max(matrixCol, 1);
  const float stepX = (b.max.x - b.min.x) / static_cast<float>(cols);
  const float stepY = (b.max.y - b.min.y) / static_cast<float>(rows);
  for (int i = 0; i <= rows; ++i) {
    const float y = b.min.y + stepY * static_cast<float>(i);
    std::vector<Vec2> row;
    for (int j = 0; j <= cols; ++j) {
      const Vec2 p{b.min.x + stepX * static_cast<float>(j), y};
      if (c->OverlapPoint(p)) row.push_back(p);
    }
    matrix.push_back(std::move(row));
  }
}

// After a 0.75 s pause the ramp animation and the car's move start together. With the default
// levitateTime the car arrives 2.25 s after the call.
void BaseLevel::AlterCarPos(bool levitate, Action onComplete) {
  const Handle<BaseLevel> me = self();
  After(0.75f, [me, levitate, onComplete] {
    if (!me) return;
    AudioController& audio = *AudioController::Instance;
    audio.PlaySFXStretch(levitate ? audio.rampUp : audio.rampDown, me->levitateTime);
    if (me->ramp) me->ramp->AnimationState().SetAnimation(0, levitate ? "ramp_lift" : "ramp_lower", false);
    if (!me->car) return;
    Transform& t = me->car->transform();
    // The target is relative to the current height, so a lift and a lowering cancel out: from 1 up
    // to 3 and back to 1 with the default distance.
    const float y = t.position().y + (levitate ? me->levitateDistance : -me->levitateDistance);
    Tweens::DOMoveY(t, y, me->levitateTime).SetEase(Ease::Linear).OnComplete([me, onComplete] {
      if (!me) return;
      // The grid holds positions, not offsets from the car, so it is rebuilt before the next step
      // can measure on it.
      me->GeneratingMatrix();
      if (onComplete) onComplete();
    });
  });
}

// Builds indexCount options whatever icons exist; a missing list or a short one gives options with
// an empty sprite.
void BaseLevel::ShowOptions(int indexCount, int indexOptionIcons, Action callback, bool isChoseWash) {
  std::vector<Option> list;
  const Handle<BaseLevel> me = self();
  const SpriteList* icons = indexOptionIcons >= 0 && indexOptionIcons < static_cast<int>(optionIcons.size())
                                ? &optionIcons[static_cast<size_t>(indexOptionIcons)]
                                : nullptr;
  for (int i = 0; i < indexCount; ++i) {
    SpriteRef icon = icons != nullptr && i < static_cast<int>(icons->sprites.size())
                         ? icons->sprites[static_cast<size_t>(i)]
                         : SpriteRef{};
    // The index is stored and the row hidden before the callback runs, because the callback may
    // read the index or open another row, which a later hide would close.
    list.emplace_back(i != 0, icon, [me, i, isChoseWash, callback] {
      if (!me) return;
      (isChoseWash ? me->chosenWaterIndex : me->chosenStepIndex) = i;
      me->engine().trace().Event("option", {{"picked", i}, {"water", isChoseWash}});
      me->panel().ToggleOptions(false, nullptr);
      if (callback) callback();
    });
  }
  // The list is local, so the pointer is valid only during this call.
  panel().ToggleOptions(true, &list);
}

// Neither the UI controller nor its gameplay panel is tested, so both must exist before any block
// that uses the panel is called.
GameplayPanel& BaseLevel::panel() const { return *UIController::Instance->gameplayPanel; }

// Runs the action only if the level is still alive at that moment, which is why actions passed to
// it here use their own handle without testing it. An empty action is ignored.
void BaseLevel::After(float seconds, Action then) {
  const Handle<BaseLevel> me = self();
  Tweens::DelayedCall(engine(), me, seconds, [me, then = std::move(then)] {
    if (me && then) then();
  });
}

// An index outside stepIcons still shows the bar, with an empty icon list; the list is static so
// that its address stays valid after the return.
void BaseLevel::ShowStepBar(int k) {
  const std::vector<SpriteRef>* icons =
      k >= 0 && k < static_cast<int>(stepIcons.size()) ? &stepIcons[static_cast<size_t>(k)].sprites : nullptr;
  static const std::vector<SpriteRef> none;
  panel().ToggleSteps(true, icons != nullptr ? icons : &none);
}

void BaseLevel::HideStepBar() { panel().ToggleSteps(false, nullptr); }
void BaseLevel::ProgressTick() { panel().UpdateProgress(1.0f); }
void BaseLevel::HalfTick() { panel().UpdateProgress(0.5f); }
void BaseLevel::ProgressPreview(float x) { panel().UpdateProgressFake(x); }

// Both delays count from now, so the old bar is already hidden when the next stage starts and may
// show its own.
void BaseLevel::CloseStage(Action next) {
  ProgressTick();
  const Handle<BaseLevel> me = self();
  After(0.5f, [me] { me->HideStepBar(); });
  After(1.0f, std::move(next));
}

void BaseLevel::ShowDone(Action onPress) {
  const Handle<BaseLevel> me = self();
  panel().ToggleDone(true, [me, onPress = std::move(onPress)] {
    if (me && onPress) onPress();
  });
}

void BaseLevel::HideDone() { panel().ToggleDone(false, nullptr); }

void BaseLevel::WaterChoice(Action then) { ShowOptions(3, 0, std::move(then), true); }

void BaseLevel::DriveIn(Action then, bool stretchedSound) {
  if (!car) return;
  Transform& t = car->transform();
  t.set_position({-10.0f, firstPos.y, 0.0f});
  AudioController& audio = *AudioController::Instance;
  // The stretch length equals the 2 s of the drive below; change the two together.
  if (stretchedSound) {
    audio.PlaySFXStretch(audio.engineStart, 2.0f);
  } else {
    audio.PlaySFX(audio.engineStart, VFXPlayMode::OneShot);
  }
  const Handle<BaseLevel> me = self();
  Tweens::DOMoveX(t, firstPos.x, 2.0f).SetEase(Ease::Linear).OnComplete([me, then] {
    if (me && then) then();
  });
}

// The drive animation loops while the car waits 1 s and then moves, so with the default duration
// the follow-up runs 4 s after the call. Without rightHidePos the car heads for x = 15.
void BaseLevel::DriveOut(const std::string& driveAnimation, Action then, float seconds, Ease ease) {
  AudioController& audio = *AudioController::Instance;
  audio.PlaySFX(audio.engineStart, VFXPlayMode::OneShot);
  if (finishPhase) finishPhase->gameObject().SetActive(false);
  if (currentPhase) currentPhase->AnimationState().SetAnimation(0, driveAnimation, true);
  const Handle<BaseLevel> me = self();
  After(1.0f, [me, then, seconds, ease] {
    if (!me->car) return;
    const float x = me->rightHidePos ? me->rightHidePos->position().x : 15.0f;
    Tweens::DOMoveX(me->car->transform(), x, seconds).SetEase(ease).OnComplete([me, then] {
      if (me && then) then();
    });
  });
}

void BaseLevel::WinFinale(float delay, bool confetti) {
  UIController& ui = *UIController::Instance;
  if (confetti) ui.ConfetiEffect();
  AudioController& audio = *AudioController::Instance;
  audio.PlaySFX(audio.celebrate, VFXPlayMode::OneShot);
  engine().trace().Event("level", {{"action", "won"},
                                   {"number", DataController::Instance->playerData.currentLevel},
                                   {"authored", DataController::Instance->playerData.actualLevel}});
  // The UI controller is looked up again when the delay ends, and a level destroyed before then
  // shows no win panel.
  After(delay, [] {
    UIController& u = *UIController::Instance;
    if (u.winPanel) u.winPanel->Show();
  });
}

// Chains lowering, driving out and winning. With the default times, lowering takes 2.25 s, the
// drive 4 s and the panel delay 1.5 s, so the win panel shows about 7.75 s after the call.
void BaseLevel::DriveOutFinale(const std::string& driveAnimation) {
  const Handle<BaseLevel> me = self();
  AlterCarPos(false, [me, driveAnimation] { me->DriveOut(driveAnimation, [me] { me->WinFinale(); }); });
}

// Hides the outer skeletons and shows the in-car ones; OutsideView is the exact reverse, so a
// skeleton added to one belongs in the other.
void BaseLevel::InsideView() {
  if (currentPhase) currentPhase->gameObject().SetActive(false);
  if (finishPhase) finishPhase->gameObject().SetActive(false);
  if (currentPhaseInCar) currentPhaseInCar->gameObject().SetActive(true);
  if (finishPhaseInCar) finishPhaseInCar->gameObject().SetActive(true);
}

void BaseLevel::OutsideView() {
  if (currentPhase) currentPhase->gameObject().SetActive(true);
  if (finishPhase) finishPhase->gameObject().SetActive(true);
  if (currentPhaseInCar) currentPhaseInCar->gameObject().SetActive(false);
  if (finishPhaseInCar) finishPhaseInCar->gameObject().SetActive(false);
}

// With index 2 chosen earlier, the rinse runs at once. Index 0, which is also the initial value,
// opens the choice, and the rinse runs after the pick with the new index in place.
void BaseLevel::WaterReuse(Action rinse) {
  ProgressTick();
  if (chosenWaterIndex != 0) {
    if (rinse) rinse();
    return;
  }
  WaterChoice(std::move(rinse));
}

void BaseLevel::FoamDrip() {
  if (!drop_foam) return;
  drop_foam->gameObject().SetActive(true);
  drop_foam->Play();
}

void BaseLevel::PlayShiny() {
  if (!shiny) return;
  shiny->gameObject().SetActive(true);
  shiny->Play();
}

// Each round offers the choice, plays the pick and calls this method again from the animation's
// end, until done is pressed. The rounds share one loop object, so the confirmed flag set in one
// is seen by callbacks left over from another.
void BaseLevel::PickAndConfirm(std::shared_ptr<PickLoop> loop) {
  const Handle<BaseLevel> me = self();
  // ShowOptions overwrites chosenStepIndex on every pick. With storeIndex false, a value of 1
  // before a pick of 2 is put back to 1, while 2 still selects the animation.
  const int keptIndex = chosenStepIndex;
  ShowOptions(
      3, loop->optionIcons,
      [me, loop, keptIndex] {
        if (!me) return;
        const size_t i = static_cast<size_t>(me->chosenStepIndex);
        if (!loop->storeIndex) me->chosenStepIndex = keptIndex;
        AudioController& audio = *AudioController::Instance;
        audio.VibrateOnce(300);
        audio.PlaySFX(loop->sound, VFXPlayMode::OneShot);
        if (loop->previewAtPick) me->ProgressPreview(1.0f);
        if (loop->hideDoneAtPick) me->HideDone();
        // The end of the pick's animation shows the choice again with the done button; it runs as
        // a delayed call so the track has finished its event before the next pick replays it.
        const auto ended = [me, loop] {
          me->After(0.0f, [me, loop] {
            // Done can be pressed while a replay is running; its end must not bring the choice
            // back after the confirm.
            if (loop->confirmed) return;
            if (SkeletonAnimation* t = loop->resetAtEnd ? loop->target.Get() : nullptr) {
              t->AnimationState().ClearTracks();
              t->Skeleton().SetBonesToSetupPose();
            }
            if (loop->onAnimationEnd) loop->onAnimationEnd();
            me->PickAndConfirm(loop);
            me->ShowDone([me, loop] {
              // A second press is ignored, so the confetti, the tick and onConfirm happen once per
              // loop.
              if (loop->confirmed) return;
              loop->confirmed = true;
              UIController::Instance->ConfetiEffect();
              me->HideDone();
              me->ProgressTick();
              me->panel().ToggleOptions(false, nullptr);
              if (loop->onConfirm) loop->onConfirm();
            });
          });
        };
        // The target and the names are read only after this hook, so it may still change them for
        // the current pick.
        if (loop->onPick) loop->onPick();
        SkeletonAnimation* target = loop->target.Get();
        const std::string name = i < loop->names.size() ? loop->names[i] : std::string();
        // A pick with nothing to play goes straight to the end step, so the choice and the done
        // button still come back and the level does not stall.
        if (target == nullptr || name.empty()) {
          me->engine().log().Error("Level: option " + std::to_string(i) + " of the choice has no animation" +
                                   (target == nullptr ? " (no skeleton to play it on)" : ""));
          ended();
          return;
        }
        if (loop->clearTracks) target->AnimationState().ClearTracks();
        if (loop->setupPose) target->Skeleton().SetToSetupPose();
        target->timeScale = 1.0f;
        TrackEntry* entry = target->AnimationState().SetAnimation(0, name, false);
        // An empty entry means the skeleton lacks that animation, so the end step is called
        // directly instead of being left to the completion event.
        if (entry->IsEmpty()) {
          me->engine().log().Error("Level: '" + name + "' is not an animation of '" +
                                   target->gameObject().name + "'");
          ended();
          return;
        }
        entry->Complete.Add(
            [me, ended](TrackEntry&) {
              if (me) ended();
            },
            *me);
      },
      false);
}

}  // namespace ls::game
