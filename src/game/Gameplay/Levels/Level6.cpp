#include "game/Gameplay/Levels/Level6.hpp"

#include "engine/input/pointer.hpp"
#include "engine/platform/screen.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

void Level6::Start() {
  BaseLevel::Start();
  // On a 9:16 or wider screen the background is blown up a little; nothing sets it back when the
  // level ends (the next level that cares sets its own).
  const Screen* screen = engine().GetSystem<Screen>();
  if (screen != nullptr && screen->aspect() >= 0.5625f && bgCtrl && bgCtrl->bg)
    bgCtrl->bg->transform().set_localScale({1.05f, 1.05f, 1.05f});
  // The pump works with the vehicle on the ground.
  ShowStepBar(0);
  const Handle<Level6> me(this);
  pump.SetStepData(*this, [me] {
    // The pump fills its own bar, and so does every machine.
    if (me->finishPhase) me->finishPhase->gameObject().SetActive(true);
    me->AlterCarPos(true, [me] { me->OnLiftUp(); });
  });
  pump.PrepPump();
}

void Level6::OnLiftUp() {
  const Handle<Level6> me(this);
  wash.SetStepData(*this, [me] {
    me->foam.SetStepData(*me, [me] {
      me->HideStepBar();
      me->After(1.0f, [me] {
        me->ShowStepBar(1);
        me->brush.SetStepData(*me, [me] {
          me->wash2.SetStepData(*me, [me] { me->dry.SetStepData(*me, [me] { me->OnDryDone(); }); });
          me->wash2.PrepWash();
        });
        me->brush.PrepBrush();
      });
    });
    me->foam.PrepWash();
  });
  wash.PrepWash();
}

void Level6::OnDryDone() {
  HideStepBar();
  PlayShiny();
  const Handle<Level6> me(this);
  AlterCarPos(false, [me] {
    // The bar goes again half a second into the drive-out.
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->DriveOut("out", [me] {
      UIController::Instance->ConfetiEffect();
      me->After(2.0f, [me] {
        me->DeActive();
        me->Step3();
      });
    });
  });
}

void Level6::DeActive() {
  for (const Handle<GameObject>& o : arrMustDeActive)
    if (o) o->SetActive(false);
}

void Level6::Step3() {
  AudioController& audio = *AudioController::Instance;
  audio.PlaySFX(audio.doorOpen, VFXPlayMode::OneShot);
  const Handle<Level6> me(this);
  UIController::Instance->Transition([me] {
    if (!me) return;
    for (const Handle<SkeletonAnimation>& a : {me->currentPhaseInCar, me->finishPhaseInCar})
      if (a) a->gameObject().SetActive(true);
    if (me->car) me->car->transform().set_position(me->firstPos);
    me->ShowStepBar(2);
    me->Wash3();
  });
}

void Level6::PlayInCarFinish(const std::string& animation) {
  if (finishPhaseInCar && !animation.empty())
    finishPhaseInCar->AnimationState().SetAnimation(0, animation, false);
}

void Level6::Wash3() {
  const Handle<Level6> me(this);
  WaterChoice([me] {
    me->wash3.SetStepData(*me, me->chosenWaterIndex + 1, [me] {
      me->PlayInCarFinish(me->brush2.finishAnim);
      me->ProgressTick();
      me->panel().ToggleOptions(false, nullptr);
      me->Brush2();
    });
    me->wash3.PrepWash();
  });
}

void Level6::Brush2() {
  const Handle<Level6> me(this);
  brush2.SetStepData(*this, [me] {
    me->PlayInCarFinish(me->foam2.finishAnim);
    me->ProgressTick();
    me->Foam2();
  });
  brush2.PrepFiller();
}

void Level6::Foam2() {
  const Handle<Level6> me(this);
  foam2.SetStepData(*this, 2, [me] {
    me->PlayInCarFinish(me->wash4.finishAnim);
    me->ProgressTick();
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->After(1.0f, [me] { me->Step4(); });
  });
  foam2.PrepWash();
}

void Level6::Step4() {
  ShowStepBar(3);
  // A paid water is used again at once; the free one is asked for again.
  if (chosenWaterIndex != 0) {
    Wash4();
    return;
  }
  const Handle<Level6> me(this);
  WaterChoice([me] { me->Wash4(); });
}

void Level6::Wash4() {
  const Handle<Level6> me(this);
  wash4.SetStepData(*this, chosenWaterIndex + 1, [me] {
    me->PlayInCarFinish(me->vacuum.finishAnim);
    me->ProgressTick();
    me->Vacuum();
  });
  wash4.PrepWash();
}

void Level6::Vacuum() {
  const Handle<Level6> me(this);
  vacuum.SetStepData(*this, [me] {
    me->ProgressTick();
    me->ShowDone([me] {
      me->After(0.5f, [me] { me->HideStepBar(); });
      me->HideDone();
      me->WinFinale(2.0f, true);
    });
  });
  vacuum.PrepFiller();
}

void Level6::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  // No step is tested for `executing` here: each step's own operations test it (and a press
  // hides a waiting step's hint).
  const auto stopAll = [this] {
    wash.StopWashing();
    foam.StopWashing();
    brush.StopBrushing();
    wash2.StopWashing();
    dry.StopDrying();
    wash3.StopWashing();
    foam2.StopWashing();
    brush2.StopFilling();
    wash4.StopWashing();
    vacuum.StopFilling();
  };
  if (GameController::Instance->isPaused) {
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    wash.StartWashing();
    foam.StartWashing();
    pump.PumpAir();
    brush.StartBrushing();
    wash2.StartWashing();
    dry.StartDrying();
    wash3.StartWashing();
    foam2.StartWashing();
    brush2.StartFilling();
    wash4.StartWashing();
    vacuum.StartFilling();
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  wash.Washing();
  foam.Washing();
  brush.Brushing();
  wash2.Washing();
  dry.Drying();
  wash3.Washing();
  foam2.Washing();
  brush2.Filling();
  wash4.Washing();
  vacuum.Filling();
}

}  // namespace ls::game
