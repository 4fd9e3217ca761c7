/*
 * Drives the fourth level through four stages: outside on the lift, inside the vehicle, on the
 * lift again, and the tyre choice on the ground. Each step gets a completion callback that leads
 * to the next one, and the scene changes in the callbacks of UIController transitions. The rinses
 * read chosenWaterIndex when they start, so a water picked again in between takes effect. Update
 * runs beside this chain and gives the pointer's state to the executing steps.
 */
#include "game/Gameplay/Levels/Level4.hpp"

#include "engine/input/pointer.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/image.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"

namespace ls::game {

void Level4::Start() {
  BaseLevel::Start();
  // On a 9:16 or wider screen the background is blown up; nothing sets it back when the level
  // ends (the next level that cares sets its own).
  const Screen* screen = engine().GetSystem<Screen>();
  // The limit is 9 / 16 = 0.5625, width over height: a 1080 by 1920 screen gives exactly that and
  // qualifies, while 1080 by 2400 gives 0.45 and keeps the normal scale.
  if (screen != nullptr && screen->aspect() >= 0.5625f && bgCtrl && bgCtrl->bg)
    bgCtrl->bg->transform().set_localScale({1.3f, 1.3f, 1.3f});
  First();
}

void Level4::First() {
  const Handle<Level4> me(this);
  AlterCarPos(true, [me] {
    me->After(0.5f, [me] {
      me->ShowStepBar(0);
      me->WaterChoice([me] {
        me->wash1.SetStepData(*me, me->chosenWaterIndex + 1, [me] { me->OnWash1Done(); });
        me->wash1.PrepWash();
      });
    });
  });
}

void Level4::OnWash1Done() {
  ProgressTick();
  const Handle<Level4> me(this);
  // The nesting runs from the outside in: sponge, brush1, brush2. A callback body runs only when
  // its own step ends, so the sponge's PrepFiller at the bottom comes first of the three.
  sponge.SetStepData(*this, [me] {
    me->ProgressTick();
    me->brush1.SetStepData(*me, [me] {
      // The two brushings share one bar: half after the first, the tick after the second.
      me->ProgressPreview(0.5f);
      me->brush2.SetStepData(*me, [me] { me->OnBrush2Done(); });
      me->brush2.PrepFiller();
    });
    me->brush1.PrepFiller();
  });
  sponge.PrepFiller();
}

void Level4::OnBrush2Done() {
  ProgressTick();
  const Handle<Level4> me(this);
  // The timer runs alongside the lift's ride. Bar 2 comes only after the ride, the drive-out, the
  // transition and another 1 s, so this hide cannot take it away.
  After(0.5f, [me] { me->HideStepBar(); });
  AlterCarPos(false, [me] {
    me->DriveOut("out", [me] {
      AudioController& audio = *AudioController::Instance;
      audio.PlaySFX(audio.capoOpen, VFXPlayMode::OneShot);
      UIController::Instance->Transition([me] {
        if (!me) return;
        me->InsideView();
        // The drive-out has just ended, so the car is put back at firstPos before the inside stage
        // begins.
        if (me->car) me->car->transform().set_position(me->firstPos);
        me->Additional();
      });
    });
  });
}

void Level4::Additional() {
  const Handle<Level4> me(this);
  After(1.0f, [me] {
    // The bars are not shown in index order: the level goes from 0 to 2 here, and Step2 then shows
    // 1.
    me->ShowStepBar(2);
    me->trashCollect.SetStepData(*me, [me] { me->OnTrashDone(); });
    me->trashCollect.PrepCollect();
  });
}

// Called with the finishAnim of the step about to start. With no skeleton or an empty name the
// current animation stays; otherwise the new one plays once on track 0.
void Level4::PlayInCarFinish(const std::string& animation) {
  if (finishPhaseInCar && !animation.empty())
    finishPhaseInCar->AnimationState().SetAnimation(0, animation, false);
}

void Level4::OnTrashDone() {
  // The trash fills its bar itself: no tick here.
  PlayInCarFinish(foam2.finishAnim);
  const Handle<Level4> me(this);
  // A paid water goes straight on to Wash3, while the free one brings up the choice again first.
  foam2.SetStepData(*this, 2, [me] { me->WaterReuse([me] { me->Wash3(); }); });
  foam2.PrepWash();
}

void Level4::Wash3() {
  PlayInCarFinish(wash3.finishAnim);
  // Set before SetStepData and PrepWash so that the flag is in place when the step starts. No
  // other wash of this level sets it.
  wash3.isAdditionLv4 = true;
  const Handle<Level4> me(this);
  wash3.SetStepData(*this, chosenWaterIndex + 1, [me] { me->OnWash3Done(); });
  wash3.PrepWash();
}

void Level4::OnWash3Done() {
  ProgressTick();
  AudioController& audio = *AudioController::Instance;
  audio.PlaySFX(audio.capoClose, VFXPlayMode::OneShot);
  const Handle<Level4> me(this);
  UIController::Instance->Transition([me] {
    // UIController runs the transition, so the level may be gone when this callback comes; the
    // handle is tested before any use.
    if (!me) return;
    me->OutsideView();
    if (me->currentPhase) me->currentPhase->AnimationState().SetAnimation(0, "b5", true);
    // The second foam is prepared 2.5 s after this callback plus the lift's ride: 1.5 s here and 1
    // s in Step2.
    me->After(1.5f, [me] { me->AlterCarPos(true, [me] { me->Step2(); }); });
  });
  After(0.5f, [me] { me->HideStepBar(); });
}

void Level4::Step2() {
  const Handle<Level4> me(this);
  After(1.0f, [me] {
    me->ShowStepBar(1);
    me->foam.SetStepData(*me, 2, [me] { me->WaterReuse([me] { me->Wash2(); }); });
    me->foam.PrepWash();
  });
}

void Level4::Wash2() {
  const Handle<Level4> me(this);
  wash2.SetStepData(*this, chosenWaterIndex + 1, [me] { me->OnWash2Done(); });
  wash2.PrepWash();
}

void Level4::OnWash2Done() {
  // drop_foam may be unset, hence the test. It is stopped at the end of the rinse, not at the end
  // of the foam.
  if (drop_foam) drop_foam->Stop();
  ProgressTick();
  const Handle<Level4> me(this);
  After(1.0f, [me] {
    me->AlterCarPos(false, [me] {
      me->DriveOut("out", [me] {
        UIController::Instance->Transition([me] {
          if (!me) return;
          // Background and ramp change before DriveIn starts, so that the vehicle comes back onto
          // the ground with no lift in the picture.
          if (me->bgCtrl) me->bgCtrl->SetBG(1);
          if (me->ramp) me->ramp->gameObject().SetActive(false);
          me->DriveIn([me] { me->TyreChoice(); });
        });
      });
    });
  });
}

void Level4::TyreChoice() {
  if (currentPhase) currentPhase->AnimationState().SetAnimation(0, "b7", true);
  const Handle<Level4> me(this);
  auto loop = std::make_shared<PickLoop>();
  // The target is the vehicle's own skeleton, the one just set to loop "b7", and not a separate
  // one as for the glass or the lights in Level3.
  loop->target = currentPhase;
  loop->names = tireNames;
  loop->optionIcons = 1;
  loop->sound = tyrePlace;
  loop->setupPose = false;
  loop->storeIndex = false;
  // The finished look goes while a tyre goes on, and comes back at its end.
  loop->onPick = [me] {
    if (me->finishPhase) me->finishPhase->gameObject().SetActive(false);
  };
  loop->onAnimationEnd = [me] {
    if (me->finishPhase) me->finishPhase->gameObject().SetActive(true);
  };
  // Confirming ends the level here: the shine starts at once, the bar goes 0.5 s later, and
  // WinFinale takes over without the DriveOutFinale that Level1 and Level2 use.
  loop->onConfirm = [me] {
    me->PlayShiny();
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->WinFinale(1.0f, false);
  };
  PickAndConfirm(loop);
}

void Level4::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  // The washes are split into outside and inside arrays because trashCollect has its place between
  // them in the calling order.
  Wash* outsideWashes[] = {&foam, &wash2};
  Filler* fillers[] = {&sponge, &brush1, &brush2};
  Wash* insideWashes[] = {&foam2, &wash3};
  // Every line calls only the executing steps, in the order wash1, sponge, brush1, brush2, foam,
  // wash2, trashCollect, foam2, wash3.
  const auto stopAll = [&] {
    if (wash1.executing) wash1.StopWashing();
    for (Filler* s : fillers)
      if (s->executing) s->StopFilling();
    for (Wash* s : outsideWashes)
      if (s->executing) s->StopWashing();
    if (trashCollect.executing) trashCollect.StopCollecting();
    for (Wash* s : insideWashes)
      if (s->executing) s->StopWashing();
  };
  if (GameController::Instance->isPaused) {
    // Stopping before the return ends a stroke in progress. Presses made during the pause are not
    // kept, and a button still held afterwards starts nothing until it is pressed again.
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    if (wash1.executing) wash1.StartWashing();
    for (Filler* s : fillers)
      if (s->executing) s->StartFilling();
    // Only the outside foam drips; foam2, used inside the vehicle, is started below without
    // FoamDrip.
    if (foam.executing) {
      FoamDrip();
      foam.StartWashing();
    }
    if (wash2.executing) wash2.StartWashing();
    if (trashCollect.executing) trashCollect.StartCollecting();
    for (Wash* s : insideWashes)
      if (s->executing) s->StartWashing();
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  // The per-frame calls come last, so a step started by this frame's press already works in this
  // frame. trashCollect gets none: Update gives it only the press and the stop.
  if (wash1.executing) wash1.Washing();
  for (Filler* s : fillers)
    if (s->executing) s->Filling();
  for (Wash* s : outsideWashes)
    if (s->executing) s->Washing();
  for (Wash* s : insideWashes)
    if (s->executing) s->Washing();
}

}  // namespace ls::game
