#include "game/Gameplay/Levels/Level3.hpp"

#include "engine/input/pointer.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"

namespace ls::game {

void Level3::Start() {
  BaseLevel::Start();
  const Handle<Level3> me(this);
  AlterCarPos(true, [me] { me->OnLiftUp(); });
}

void Level3::OnLiftUp() {
  const Handle<Level3> me(this);
  After(0.5f, [me] {
    me->ShowStepBar(0);
    me->WaterChoice([me] {
      me->wash1.SetStepData(*me, me->chosenWaterIndex + 1, [me] { me->OnWash1Done(); });
      me->wash1.PrepWash();
    });
  });
}

void Level3::OnWash1Done() {
  ProgressTick();
  const Handle<Level3> me(this);
  After(1.0f, [me] {
    me->AlterCarPos(false, [me] {
      // The glass comes out with the vehicle down and the lift out of the picture; step bar 0
      // stays (the hammer fills its own bar).
      UIController::Instance->Transition([me] {
        if (!me) return;
        if (me->bgCtrl) me->bgCtrl->SetBG(1);
        if (me->ramp) me->ramp->gameObject().SetActive(false);
        me->After(1.0f, [me] {
          me->hammer.SetStepData(*me, [me] { me->OnHammerDone(); });
          me->hammer.PrepHammer();
        });
      });
    });
  });
}

void Level3::OnHammerDone() {
  const Handle<Level3> me(this);
  auto loop = std::make_shared<PickLoop>();
  loop->target = glass;
  loop->names = glassNames;
  loop->optionIcons = 1;
  loop->sound = windowChange;
  loop->onConfirm = [me] {
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->After(2.0f, [me] {
      me->ShowStepBar(1);
      me->weld.SetStepData(*me, [me] { me->OnWeldDone(); });
      me->weld.PrepWeld();
    });
  };
  PickAndConfirm(loop);
}

void Level3::OnWeldDone() {
  // The weld fills its bar itself: no tick here.
  HideStepBar();
  const Handle<Level3> me(this);
  UIController::Instance->Transition([me] {
    if (!me) return;
    if (me->ramp) me->ramp->gameObject().SetActive(true);
    if (me->bgCtrl) me->bgCtrl->SetBG(1);
    me->AlterCarPos(true, [me] {
      me->ShowStepBar(2);
      me->foam.SetStepData(*me, 2, [me] { me->OnFoamDone(); });
      me->foam.PrepWash();
    });
  });
}

void Level3::OnFoamDone() {
  // The glass draws unclipped from here on; skeletons are never clipped by sprite masks in this
  // engine, so there is nothing to switch off.
  const Handle<Level3> me(this);
  WaterReuse([me] { me->Wash2(); });
}

void Level3::Wash2() {
  const Handle<Level3> me(this);
  wash2.SetStepData(*this, chosenWaterIndex + 1, [me] { me->OnWash2Done(); });
  wash2.PrepWash();
}

void Level3::OnWash2Done() {
  if (drop_foam) drop_foam->Stop();
  ProgressTick();
  const Handle<Level3> me(this);
  After(0.5f, [me] { me->HideStepBar(); });
  AlterCarPos(false, [me] { me->After(1.0f, [me] { me->LightChoice(); }); });
}

void Level3::LightChoice() {
  ShowStepBar(3);
  const Handle<Level3> me(this);
  auto loop = std::make_shared<PickLoop>();
  loop->target = lights;
  loop->names = lightNames;
  loop->optionIcons = 2;
  loop->sound = siren;
  loop->previewAtPick = false;
  // After each light the bar row starts afresh and bar 0 fills without a tick; only the confirm
  // ticks it.
  loop->onAnimationEnd = [me] {
    me->ProgressPreview(1.0f);
    me->ShowStepBar(3);
  };
  loop->onConfirm = [me] { me->After(1.0f, [me] { me->StickerChoice(); }); };
  PickAndConfirm(loop);
}

void Level3::StickerChoice() {
  const Handle<Level3> me(this);
  auto loop = std::make_shared<PickLoop>();
  loop->target = sticker;
  loop->names = stickerNames;
  loop->optionIcons = 3;
  loop->sound = stickersfx;
  loop->setupPose = false;
  // The done button, once shown, stays while a replay runs: confirming then ends the level.
  loop->hideDoneAtPick = false;
  loop->onConfirm = [me] {
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->PlayShiny();
    me->WinFinale(2.5f, false);
  };
  PickAndConfirm(loop);
}

void Level3::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  const auto stopAll = [this] {
    if (wash1.executing) wash1.StopWashing();
    if (weld.executing) weld.StopWelding();
    if (foam.executing) foam.StopWashing();
    if (wash2.executing) wash2.StopWashing();
  };
  if (GameController::Instance->isPaused) {
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    if (wash1.executing) wash1.StartWashing();
    if (weld.executing) weld.StartWelding();
    if (foam.executing) {
      FoamDrip();
      foam.StartWashing();
    }
    if (wash2.executing) wash2.StartWashing();
    if (hammer.executing) hammer.Hammering(hammer.PointerWorld());
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  if (wash1.executing) wash1.Washing();
  if (weld.executing) weld.Welding();
  if (foam.executing) foam.Washing();
  if (wash2.executing) wash2.Washing();
}

}  // namespace ls::game
