/*
 * Runs the eighth level as a chain of callbacks: each step or loop is handed the function that
 * starts the next, from the lift in Start to the finale in LoopTire. The first part uses wash and
 * filler steps, which Update feeds with pointer input; each gets its data before its Prep call.
 * The rest is nine runs of OpenLoop, driven by buttons. Step bars 0 to 4 mark the stages, and one
 * is hidden before the next is shown.
 */
#include "game/Gameplay/Levels/Level8.hpp"

#include "engine/input/pointer.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"

namespace ls::game {

namespace {

// Without a main camera this does nothing, so callers need no check of their own.
void SetCameraSize(Engine& engine, float size) {
  if (Camera* cam = Camera::main(engine)) cam->orthographicSize = size;
}

}  // namespace

void Level8::Start() {
  BaseLevel::Start();
  // The callbacks run later, so they hold a Handle, which can be tested, in place of a bare this.
  const Handle<Level8> me(this);
  AlterCarPos(true, [me] { me->Step1(); });
}

void Level8::Step1() {
  ShowStepBar(0);
  const Handle<Level8> me(this);
  WaterChoice([me] {
    // The step gets the water choice plus one: choice 0 passes 1, choice 1 passes 2.
    me->wash.SetStepData(*me, me->chosenWaterIndex + 1, [me] {
      me->ProgressTick();
      me->AlterCarPos(false, [me] {
        me->DriveOut("b2_move", [me] {
          // Step bar 0 stays through the drive and the ground work.
          UIController::Instance->Transition([me] {
            // The transition belongs to UIController and not to the level, so the handle is tested
            // before anything is touched.
            if (!me) return;
            if (me->bgCtrl) me->bgCtrl->SetBG(1);
            // No later step of this level calls AlterCarPos, so the ramp is not needed again.
            if (me->ramp) me->ramp->gameObject().SetActive(false);
            me->DriveIn([me] {
              if (me->finishPhase) me->finishPhase->gameObject().SetActive(true);
              if (me->currentPhase) me->currentPhase->AnimationState().SetAnimation(0, "b2", true);
              me->grinding.SetStepData(*me, [me] {
                me->ProgressTick();
                me->paint.SetStepData(*me, [me] {
                  me->ProgressTick();
                  me->After(1.0f, [me] { me->Step2(); });
                });
                me->paint.PrepFiller();
              });
              me->grinding.PrepFiller();
            });
          });
        });
      });
    });
    me->wash.PrepWash();
  });
}

void Level8::Step2() {
  const Handle<Level8> me(this);
  UIController::Instance->Transition([me] {
    if (!me) return;
    // The wider close-up, only where the screen is wide enough to need it.
    const Screen* screen = me->engine().GetSystem<Screen>();
    // 0.5625 is 9 to 16: a 1080 by 1920 screen just reaches it and gets size 10, while 1080 by
    // 2400 gives 0.45 and keeps its size.
    if (screen != nullptr && screen->aspect() >= 0.5625f) SetCameraSize(me->engine(), 10.0f);
    if (me->currentPhase) me->currentPhase->AnimationState().SetAnimation(0, "b5", true);
    me->HideStepBar();
    me->After(1.0f, [me] {
      me->ShowStepBar(1);
      me->foam.SetStepData(*me, 2, [me] {
        me->ProgressTick();
        me->wipe.SetStepData(*me, [me] {
          me->ProgressTick();
          me->LoopLight();
        });
        me->wipe.PrepFiller();
      });
      me->foam.PrepWash();
    });
  });
}

// Turns one Fitting into a PickLoop and starts it. The callers pass a temporary Fitting that is
// gone when the callbacks run, so what they need is copied into locals first and captured by
// value. A null name list becomes an empty one.
void Level8::OpenLoop(const Fitting& fitting, std::function<void()> next) {
  const Handle<Level8> me(this);
  auto loop = std::make_shared<PickLoop>();
  loop->target = fitting.target;
  loop->names = fitting.names != nullptr ? *fitting.names : std::vector<std::string>{};
  loop->optionIcons = fitting.icons;
  loop->sound = fitting.sound;
  // A pick plays from the pose the previous end left; the clearing comes at the end, bones only
  // (a prop's setup pose shows nothing, so resetting its slots would empty it).
  loop->clearTracks = false;
  loop->setupPose = false;
  loop->resetAtEnd = true;
  const Handle<SkeletonAnimation> target = fitting.target;
  // The lights play on the vehicle itself, which needs no showing; a prop is switched on at its
  // pick.
  const bool isVehicle = fitting.target == currentPhase;
  loop->onPick = [target, isVehicle] {
    if (target && !isVehicle) target->gameObject().SetActive(true);
  };
  std::vector<std::string> endNames =
      fitting.endNames != nullptr ? *fitting.endNames : std::vector<std::string>{};
  const bool endLoops = fitting.endLoops;
  loop->onAnimationEnd = [me, target, endNames, endLoops] {
    if (!target) return;
    // Read when the animation ends, so it follows the latest pick. A negative index casts to a
    // huge size_t and fails the range test, as index 2 does with two end names. Then, as with an
    // empty name, no end animation starts.
    const size_t i = static_cast<size_t>(me->chosenStepIndex);
    if (i < endNames.size() && !endNames[i].empty())
      target->AnimationState().SetAnimation(0, endNames[i], endLoops);
  };
  loop->onConfirm = std::move(next);
  PickAndConfirm(loop);
}

void Level8::LoopLight() {
  const Handle<Level8> me(this);
  OpenLoop({currentPhase, &lightNames, &endLightNames, false, 1, lightPlace}, [me] {
    // Both timers start now: the bar hides at 0.5 seconds and Step3 shows the next at 1.0. Step3's
    // delay must stay the longer one, or this timer would hide the new bar.
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->Step3();
  });
}

void Level8::Step3() {
  const Handle<Level8> me(this);
  After(1.0f, [me] {
    me->ShowStepBar(2);
    me->LoopBarrier();
  });
}

void Level8::LoopBarrier() {
  const Handle<Level8> me(this);
  // With null end names, nothing more is started when the pick's animation completes.
  OpenLoop({barrierAnim, &barrierNames, nullptr, false, 2, PropSound(barrierSFX)},
           [me] { me->After(1.0f, [me] { me->LoopSignal(); }); });
}

void Level8::LoopSignal() {
  const Handle<Level8> me(this);
  // The true loops the end animation, so the signal keeps moving through the later loops until
  // Step5 hides it.
  OpenLoop({signalAnim, &signalNames, &endSignalNames, true, 3, PropSound(signalSFX)}, [me] {
    me->After(0.5f, [me] { me->HideStepBar(); });
    me->Step4();
  });
}

void Level8::Step4() {
  const Handle<Level8> me(this);
  After(1.0f, [me] {
    me->ShowStepBar(3);
    me->LoopStretcher();
  });
}

void Level8::LoopStretcher() {
  const Handle<Level8> me(this);
  OpenLoop({stretcherAnim, &stretcherNames, nullptr, false, 4, PropSound(stretcherSFX)},
           [me] { me->After(1.0f, [me] { me->LoopExtinguisher(); }); });
}

void Level8::LoopExtinguisher() {
  const Handle<Level8> me(this);
  OpenLoop({extinguisherAnim, &extinguisherNames, nullptr, false, 5, PropSound(extinguisherSFX)},
           [me] { me->After(1.0f, [me] { me->LoopKit(); }); });
}

void Level8::LoopKit() {
  const Handle<Level8> me(this);
  OpenLoop({kitAnim, &kitNames, nullptr, false, 6, PropSound(kitSFX)}, [me] { me->OnKitConfirmed(); });
}

// Closes the wide close-up opened in Step2: the camera size is put back while the transition runs.
// Without a DataController the camera keeps the size it has.
void Level8::OnKitConfirmed() {
  const Handle<Level8> me(this);
  After(0.5f, [me] { me->HideStepBar(); });
  UIController::Instance->Transition([me] {
    if (!me) return;
    // Back to the usual view on every screen shape.
    if (DataController::Instance) SetCameraSize(me->engine(), DataController::Instance->camsize);
    me->Step5();
  });
}

void Level8::Step5() {
  for (const Handle<SkeletonAnimation>& prop :
       {barrierAnim, signalAnim, stretcherAnim, extinguisherAnim, kitAnim})
    if (prop) prop->gameObject().SetActive(false);
  if (tireAnim) tireAnim->gameObject().SetActive(true);
  // Both vehicle skeletons start the same animation in the same frame, so their poses match.
  if (currentPhase) currentPhase->AnimationState().SetAnimation(0, "b4", false);
  if (finishPhase) finishPhase->AnimationState().SetAnimation(0, "b4", false);
  const Handle<Level8> me(this);
  After(1.0f, [me] {
    me->ShowStepBar(4);
    me->LoopPaint();
  });
}

void Level8::LoopPaint() {
  const Handle<Level8> me(this);
  OpenLoop({paintAnim, &paintNames, nullptr, false, 7, PropSound(paintSFX)},
           [me] { me->After(1.0f, [me] { me->LoopSiren(); }); });
}

void Level8::LoopSiren() {
  const Handle<Level8> me(this);
  // The end animation loops, as the signal's does. The sound is passed directly, without the
  // boxplaceSFX fallback of PropSound.
  OpenLoop({sirenAnim, &sirenNames, &endSirenNames, true, 8, sirenSFX},
           [me] { me->After(1.0f, [me] { me->LoopTire(); }); });
}

void Level8::LoopTire() {
  const Handle<Level8> me(this);
  OpenLoop({tireAnim, &tireNames, nullptr, false, 9, typeplaceSFX}, [me] {
    me->PlayShiny();
    me->After(0.5f, [me] { me->HideStepBar(); });
    // The confirm gave the confetti.
    me->WinFinale(2.5f, false);
  });
}

void Level8::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  // Every call tests `executing`, in the order wash, grinding, paint, foam, wipe; the loops take
  // only the option and done buttons.
  const auto stopAll = [this] {
    if (wash.executing) wash.StopWashing();
    if (grinding.executing) grinding.StopFilling();
    if (paint.executing) paint.StopFilling();
    if (foam.executing) foam.StopWashing();
    if (wipe.executing) wipe.StopFilling();
  };
  // A pause counts as a release: the running step is stopped, and its start call comes again with
  // the next press after the pause.
  if (GameController::Instance->isPaused) {
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    if (wash.executing) wash.StartWashing();
    if (grinding.executing) grinding.StartFilling();
    if (paint.executing) paint.StartFilling();
    if (foam.executing) foam.StartWashing();
    if (wipe.executing) wipe.StartFilling();
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  if (wash.executing) wash.Washing();
  if (grinding.executing) grinding.Filling();
  if (paint.executing) paint.Filling();
  if (foam.executing) foam.Washing();
  if (wipe.executing) wipe.Filling();
}

}  // namespace ls::game
