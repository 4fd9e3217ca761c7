/*
 * Drives the second level as a chain in which the end of one step leads to the set-up of the next.
 * Between stages the chain passes through timers, lift moves or a screen transition, and the next
 * stage starts in the callback of the last of these. Update works apart from the chain: each frame
 * it hands the pointer's press, release and hold to the steps whose `executing` flag is set.
 */
#include "game/Gameplay/Levels/Level2.hpp"

#include "engine/input/pointer.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"

namespace ls::game {

void Level2::Start() {
  BaseLevel::Start();
  const Handle<Level2> me(this);
  AlterCarPos(true, [me] { me->OnLiftUp(); });
}

void Level2::OnLiftUp() {
  const Handle<Level2> me(this);
  After(0.5f, [me] {
    me->ShowStepBar(0);
    me->WaterChoice([me] {
      // SetStepData comes before PrepWash so that the step has its water number and its callback
      // when it starts. The number is the index plus one: the free water, index 0, goes in as 1.
      me->wash1.SetStepData(*me, me->chosenWaterIndex + 1, [me] { me->OnWash1Done(); });
      me->wash1.PrepWash();
    });
  });
}

void Level2::OnWash1Done() {
  const Handle<Level2> me(this);
  // Tick, the bar goes 0.5 s later, and 1 s after the tick the lift comes down.
  CloseStage([me] {
    me->AlterCarPos(false, [me] {
      UIController::Instance->Transition([me] {
        // The transition is run by UIController, not by the level, so the handle is tested before
        // anything is touched: the level may be gone by then.
        if (!me) return;
        AudioController& audio = *AudioController::Instance;
        audio.PlaySFX(audio.doorOpen, VFXPlayMode::OneShot);
        me->AddMoreStep();
      });
    });
  });
}

// Callers pass the finishAnim of the step about to start, not of the one just done. An empty name
// or a missing skeleton leaves the current animation as it is; otherwise the new one replaces it
// on track 0 and plays once.
void Level2::PlayInCarFinish(const std::string& animation) {
  if (finishPhaseInCar && !animation.empty())
    finishPhaseInCar->AnimationState().SetAnimation(0, animation, false);
}

void Level2::AddMoreStep() {
  InsideView();
  ShowStepBar(1);
  PlayInCarFinish(foam.finishAnim);
  const Handle<Level2> me(this);
  foam.SetStepData(*this, 2, [me] { me->OnFoamDone(); });
  foam.PrepWash();
}

void Level2::OnFoamDone() {
  ProgressTick();
  PlayInCarFinish(sponge.finishAnim);
  const Handle<Level2> me(this);
  sponge.SetStepData(*this, [me] { me->OnSpongeDone(); });
  sponge.PrepFiller();
}

void Level2::OnSpongeDone() {
  ProgressTick();
  PlayInCarFinish(clean.finishAnim);
  const Handle<Level2> me(this);
  clean.SetStepData(*this, [me] { me->OnCleanDone(); });
  clean.PrepFiller();
}

void Level2::OnCleanDone() {
  ProgressTick();
  AudioController& audio = *AudioController::Instance;
  audio.PlaySFX(audio.doorClose, VFXPlayMode::OneShot);
  const Handle<Level2> me(this);
  UIController::Instance->Transition([me] {
    if (!me) return;
    if (me->currentPhase) {
      me->currentPhase->gameObject().SetActive(true);
      me->currentPhase->AnimationState().SetAnimation(0, "b2", false);
    }
    me->OutsideView();
    // The weld is prepared 1.5 s after this callback plus the lift's ride: 0.5 s here and 1 s in
    // AfterAddMoreStep.
    me->After(0.5f, [me] { me->AlterCarPos(true, [me] { me->AfterAddMoreStep(); }); });
  });
  // This timer starts along with the transition, not after it, so bar 1 is gone before
  // AfterAddMoreStep shows bar 2.
  After(0.5f, [me] { me->HideStepBar(); });
}

void Level2::AfterAddMoreStep() {
  const Handle<Level2> me(this);
  After(1.0f, [me] {
    me->ShowStepBar(2);
    me->weld.SetStepData(*me, [me] { me->OnWeldDone(); });
    me->weld.PrepWeld();
  });
}

// Makes the member function `next` the completion callback of `step`. The lambda keeps a copy of
// `next`, and the handle is dereferenced first because `.*` needs an object.
void Level2::StartFillerStep(Filler& step, void (Level2::*next)()) {
  const Handle<Level2> me(this);
  step.SetStepData(*this, [me, next] { ((*me).*next)(); });
  step.PrepFiller();
}

void Level2::OnWeldDone() {
  const Handle<Level2> me(this);
  CloseStage([me] {
    me->ShowStepBar(3);
    me->StartFillerStep(me->filler, &Level2::OnFillerDone);
  });
}

// The three steps of bar 3 follow one another without a pause: each starts in the callback of the
// one before.
void Level2::OnFillerDone() {
  ProgressTick();
  StartFillerStep(scratch, &Level2::OnScratchDone);
}

void Level2::OnScratchDone() {
  ProgressTick();
  StartFillerStep(spray, &Level2::OnSprayDone);
}

void Level2::OnSprayDone() {
  const Handle<Level2> me(this);
  // No ProgressTick here: CloseStage ticks for the spray, the third tick on bar 3 after those of
  // filler and scratch.
  CloseStage([me] {
    me->ShowStepBar(4);
    me->StartFillerStep(me->wash2, &Level2::OnWash2Done);
  });
}

void Level2::OnWash2Done() {
  ProgressTick();
  PlayShiny();
  const Handle<Level2> me(this);
  // Both timers count from the end of the step: the bar goes at 0.5 s, and ShowDone follows at 1
  // s.
  After(0.5f, [me] { me->HideStepBar(); });
  After(1.0f, [me] {
    me->ShowDone([me] {
      me->HideDone();
      me->DriveOutFinale("out");
    });
  });
}

void Level2::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  // The Fillers are split over two arrays so that weld can be called between them, which keeps one
  // order for start, stop and per-frame calls.
  Wash* washes[] = {&wash1, &foam};
  Filler* fillers[] = {&sponge, &clean, &wash2};
  Filler* bodyFillers[] = {&filler, &spray, &scratch};
  // Every line calls only the executing steps, in the order wash1, foam, sponge, clean, wash2,
  // weld, filler, spray, scratch.
  const auto stopAll = [&] {
    for (Wash* s : washes)
      if (s->executing) s->StopWashing();
    for (Filler* s : fillers)
      if (s->executing) s->StopFilling();
    if (weld.executing) weld.StopWelding();
    for (Filler* s : bodyFillers)
      if (s->executing) s->StopFilling();
  };
  if (GameController::Instance->isPaused) {
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    for (Wash* s : washes)
      if (s->executing) s->StartWashing();
    for (Filler* s : fillers)
      if (s->executing) s->StartFilling();
    if (weld.executing) weld.StartWelding();
    for (Filler* s : bodyFillers)
      if (s->executing) s->StartFilling();
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  // These calls run with or without a button down. The flag is read again before each one, so a
  // step whose flag was cleared earlier in the frame is skipped.
  for (Wash* s : washes)
    if (s->executing) s->Washing();
  for (Filler* s : fillers)
    if (s->executing) s->Filling();
  if (weld.executing) weld.Welding();
  for (Filler* s : bodyFillers)
    if (s->executing) s->Filling();
}

}  // namespace ls::game
