/*
 * Runs the first level as a chain of callbacks: each handler sets up one step and hands it the
 * next handler to call when it is done. Update works beside the chain and passes the pointer to
 * all three Wash steps, leaving the test of `executing` to the steps themselves.
 */
#include "game/Gameplay/Levels/Level1.hpp"

#include "engine/input/pointer.hpp"
#include "game/Controllers/GameController.hpp"

namespace ls::game {

void Level1::Start() {
  BaseLevel::Start();
  const Handle<Level1> me(this);
  AlterCarPos(true, [me] { me->OnLiftUp(); });
}

void Level1::OnLiftUp() {
  const Handle<Level1> me(this);
  After(0.5f, [me] {
    me->ShowStepBar(0);
    me->WaterChoice([me] { me->OnWaterPicked(); });
  });
}

void Level1::OnWaterPicked() {
  const Handle<Level1> me(this);
  // The water index counts from 0 and the step gets it plus one: the free water, index 0, goes in
  // as 1.
  wash.SetStepData(*this, chosenWaterIndex + 1, [me] { me->OnWashDone(); });
  wash.PrepWash();
}

void Level1::OnWashDone() {
  ProgressTick();
  const Handle<Level1> me(this);
  After(1.0f, [me] {
    me->foam.SetStepData(*me, 2, [me] { me->OnFoamDone(); });
    me->foam.PrepWash();
  });
}

void Level1::OnFoamDone() {
  const Handle<Level1> me(this);
  WaterReuse([me] { me->Wash2(); });
}

void Level1::Wash2() {
  const Handle<Level1> me(this);
  // The index is read only now, because WaterReuse may have asked for a water again after the
  // foam.
  wash2.SetStepData(*this, chosenWaterIndex + 1, [me] { me->OnRinseDone(); });
  wash2.PrepWash();
}

void Level1::OnRinseDone() {
  if (drop_foam) drop_foam->Stop();
  PlayShiny();
  ProgressTick();
  const Handle<Level1> me(this);
  ShowDone([me] {
    me->HideStepBar();
    me->HideDone();
    me->DriveOutFinale("move_clean");
  });
}

void Level1::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  Wash* steps[] = {&wash, &wash2, &foam};
  if (GameController::Instance->isPaused) {
    // Every paused frame stops the steps; a button held through the pause gives no new press, so
    // washing waits for the next one.
    for (Wash* s : steps) s->StopWashing();
    return;
  }
  if (pointer->GetMouseButtonDown(0)) {
    if (foam.executing) FoamDrip();
    wash.StartWashing();
    wash2.StartWashing();
    foam.StartWashing();
  } else if (pointer->GetMouseButtonUp(0)) {
    // A press and a release in the same frame: only the press counts.
    for (Wash* s : steps) s->StopWashing();
  }
  for (Wash* s : steps) s->Washing();
}

}  // namespace ls::game
