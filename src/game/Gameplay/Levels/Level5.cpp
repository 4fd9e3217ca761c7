#include "game/Gameplay/Levels/Level5.hpp"

#include "engine/input/pointer.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"

namespace ls::game {

void Level5::Start() {
  BaseLevel::Start();
  // The vehicle stands where the template put it, on the ground under the leaves; the step bar
  // shown now stays through the blowing, the drive-in, the wash and the foam.
  ShowStepBar(0);
  if (ramp) ramp->gameObject().SetActive(false);
  const Handle<Level5> me(this);
  blowLeaf.SetStepData(*this, [me] { me->OnLeavesDone(); });
}

void Level5::OnLeavesDone() {
  // The blower fills its own bar.
  const Handle<Level5> me(this);
  UIController::Instance->Transition([me] {
    if (!me) return;
    if (me->bgCtrl) me->bgCtrl->SetBG(1);
    if (me->finishPhase) me->finishPhase->gameObject().SetActive(false);
    if (me->ramp) me->ramp->gameObject().SetActive(true);
    if (me->currentPhase) me->currentPhase->AnimationState().SetAnimation(0, "in", true);
    me->DriveIn(
        [me] {
          if (me->finishPhase) me->finishPhase->gameObject().SetActive(true);
          if (me->currentPhase) me->currentPhase->AnimationState().SetAnimation(0, "b1", true);
          me->AlterCarPos(true, [me] { me->OnLiftUp(); });
        },
        false);
  });
}

void Level5::OnLiftUp() {
  const Handle<Level5> me(this);
  After(0.5f, [me] {
    me->WaterChoice([me] {
      me->wash1.SetStepData(*me, me->chosenWaterIndex + 1, [me] {
        me->ProgressTick();
        me->foam.SetStepData(*me, 2, [me] { me->OnFoamDone(); });
        me->foam.PrepWash();
      });
      me->wash1.PrepWash();
    });
  });
}

void Level5::OnFoamDone() {
  ProgressTick();
  const Handle<Level5> me(this);
  After(0.5f, [me] { me->HideStepBar(); });
  After(1.0f, [me] {
    me->ShowStepBar(1);
    // The rinse comes with bar 1 and no tick of its own: at once with a paid water, else after
    // a second choice.
    if (me->chosenWaterIndex != 0)
      me->Wash2();
    else
      me->WaterChoice([me] { me->Wash2(); });
  });
}

void Level5::Wash2() {
  const Handle<Level5> me(this);
  wash2.SetStepData(*this, chosenWaterIndex + 1, [me] { me->OnWash2Done(); });
  wash2.PrepWash();
}

void Level5::OnWash2Done() {
  if (drop_foam) drop_foam->Stop();
  ProgressTick();
  const Handle<Level5> me(this);
  After(0.5f, [me] {
    me->AlterCarPos(false, [me] {
      me->weld.SetStepData(*me, [me] {
        // The weld fills its bar itself; the scrape prepares itself.
        me->scrape.SetStepData(*me, [me] { me->OnScrapeDone(); });
      });
      me->weld.PrepWeld();
    });
  });
}

void Level5::OnScrapeDone() {
  const Handle<Level5> me(this);
  CloseStage([me] { me->DecalChoice(); });
}

void Level5::DecalChoice() {
  ShowStepBar(2);
  const Handle<Level5> me(this);
  auto loop = std::make_shared<PickLoop>();
  loop->target = currentPhase;
  loop->names = stickerNames;
  loop->optionIcons = 2;
  loop->sound = decal;
  // Each decal starts from a freshly built skeleton in its setup pose.
  loop->onPick = [me] {
    if (me->currentPhase) me->currentPhase->Initialize(true);
  };
  loop->onConfirm = [me] {
    me->PlayShiny();
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->After(1.0f, [me] { me->WinFinale(1.5f, false); });
  };
  PickAndConfirm(loop);
}

void Level5::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  // Every step is called on every line (each does nothing unless executing); only the foam drip
  // looks at `executing`.
  const auto stopAll = [this] {
    blowLeaf.StopBlowing();
    wash1.StopWashing();
    foam.StopWashing();
    wash2.StopWashing();
    weld.StopWelding();
    scrape.StopScraping();
  };
  if (GameController::Instance->isPaused) {
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    blowLeaf.StartBlowing();
    wash1.StartWashing();
    foam.StartWashing();
    if (foam.executing) FoamDrip();
    wash2.StartWashing();
    weld.StartWelding();
    scrape.StartScraping();
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  blowLeaf.Blowing();
  wash1.Washing();
  foam.Washing();
  wash2.Washing();
  weld.Welding();
  scrape.Scraping();
}

}  // namespace ls::game
