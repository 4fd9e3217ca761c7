#include "game/Gameplay/Levels/Level7.hpp"

#include "engine/input/pointer.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"

namespace ls::game {

void Level7::Start() {
  BaseLevel::Start();
  const Handle<Level7> me(this);
  AlterCarPos(true, [me] { me->OnLiftUp(); });
}

void Level7::OnLiftUp() {
  const Handle<Level7> me(this);
  After(0.5f, [me] {
    me->ShowStepBar(0);
    me->WaterChoice([me] {
      me->wash.SetStepData(*me, me->chosenWaterIndex + 1, [me] {
        me->ProgressTick();
        me->brush1.SetStepData(*me, [me] {
          // The two brushings share one bar: half after the first, the tick after the second.
          me->HalfTick();
          me->brush2.SetStepData(*me, [me] {
            me->ProgressTick();
            me->pump.SetStepData(*me, [me] { me->OnPumpDone(); });
            me->pump.PrepPump();
          });
          me->brush2.PrepFiller();
        });
        me->brush1.PrepFiller();
      });
      me->wash.PrepWash();
    });
  });
}

void Level7::OnPumpDone() {
  // The pump fills its own bar.
  HideStepBar();
  const Handle<Level7> me(this);
  After(0.5f, [me] {
    me->AlterCarPos(false, [me] {
      me->DriveOut("b5_move", [me] {
        UIController::Instance->Transition([me] {
          if (!me) return;
          if (me->bgCtrl) me->bgCtrl->SetBG(1);
          if (me->ramp) me->ramp->gameObject().SetActive(false);
          me->DriveIn([me] { me->OnDriveInDone(); });
        });
      });
    });
  });
}

void Level7::OnDriveInDone() {
  if (currentPhase) currentPhase->AnimationState().SetAnimation(0, "b5", true);
  if (finishPhase) finishPhase->gameObject().SetActive(true);
  ShowStepBar(1);
  const Handle<Level7> me(this);
  grinding.SetStepData(*this, [me] {
    me->ProgressTick();
    me->wipe.SetStepData(*me, [me] {
      me->ProgressTick();
      me->PaintChoice();
    });
    me->wipe.PrepFiller();
  });
  grinding.PrepFiller();
}

void Level7::PaintChoice() {
  // The first stage: the free colour, or an advert that opens three more colours.
  const Handle<Level7> me(this);
  ShowOptions(
      2, 1,
      [me] {
        if (me->chosenStepIndex != 1) {
          me->Paint();
          return;
        }
        // The pick has slid the row out already.
        me->After(1.0f, [me] { me->SecondPaintChoice(); });
      },
      false);
}

void Level7::SecondPaintChoice() {
  const Handle<Level7> me(this);
  ShowOptions(
      3, 2,
      [me] {
        // Colour j of the second stage is paint variant j + 1.
        me->chosenStepIndex += 1;
        me->Paint();
      },
      false);
}

void Level7::Paint() {
  // Called from a pick, which has hidden the options.
  const Handle<Level7> me(this);
  paint.SetStepData(*this, [me] {
    me->ProgressTick();
    me->ShowDone([me] {
      me->PlayShiny();
      me->HideStepBar();
      me->HideDone();
      me->After(1.0f, [me] { me->WinFinale(); });
    });
  });
  paint.PrepFiller();
}

void Level7::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  Filler* fillers[] = {&brush1, &brush2, &grinding, &wipe, &paint};
  // Every call tests `executing`; the pump takes only presses (taps).
  const auto stopAll = [&] {
    if (wash.executing) wash.StopWashing();
    for (Filler* s : fillers)
      if (s->executing) s->StopFilling();
  };
  if (GameController::Instance->isPaused) {
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    if (wash.executing) wash.StartWashing();
    if (brush1.executing) brush1.StartFilling();
    if (brush2.executing) brush2.StartFilling();
    if (pump.executing) pump.PumpAir();
    for (Filler* s : {&grinding, &wipe, &paint})
      if (s->executing) s->StartFilling();
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  if (wash.executing) wash.Washing();
  for (Filler* s : fillers)
    if (s->executing) s->Filling();
}

}  // namespace ls::game
