/*
 * Carries the ninth level from the first wash to the finale: each step's done callback opens the
 * next step, with transitions where the scene changes. Each of the four step bars spans three
 * stages, such as paint, grinding and tyres on bar 2. The finish skeletons, finishPhase outside
 * and finishPhaseInCar inside, are switched to a step's finished look as the chain moves on.
 * Update passes presses, releases and frames to whichever step is executing. The tyre pick is
 * shared state: chosenStepIndex selects the looks of foam2, wash2 and heat, and is still read in
 * Heat.
 */
#include "game/Gameplay/Levels/Level9.hpp"

#include "engine/input/pointer.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/GameController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

namespace {

// An empty handle or name is skipped, which leaves the skeleton's current animation running.
// Otherwise track 0 is replaced.
void Play(const Handle<SkeletonAnimation>& anim, const std::string& name, bool loop) {
  if (anim && !name.empty()) anim->AnimationState().SetAnimation(0, name, loop);
}

// Gives an empty name for an index outside the list, so with three names both -1 and 3 make Play
// do nothing. The fallback is static because a reference to it is returned.
const std::string& At(const std::vector<std::string>& names, int i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : none;
}

}  // namespace

// Switches the child and not the object itself, which stays active. Empty handles and objects
// without children are passed over.
void Level9::SetFirstChildren(const std::vector<Handle<GameObject>>& objects, bool shown) {
  for (const Handle<GameObject>& o : objects) {
    if (!o || o->transform().childCount() == 0) continue;
    o->transform().GetChild(0)->gameObject().SetActive(shown);
  }
}

void Level9::Start() {
  BaseLevel::Start();
  Step1();
}

void Level9::Step1() {
  const Handle<Level9> me(this);
  After(0.5f, [me] {
    me->AlterCarPos(true, [me] {
      me->After(0.5f, [me] {
        me->ShowStepBar(0);
        me->Wash1();
      });
    });
  });
}

void Level9::Wash1() {
  const Handle<Level9> me(this);
  WaterChoice([me] {
    // Set when the choice calls back, since chosenWaterIndex is not settled before that. Choice 0
    // passes 1.
    me->wash1.SetStepData(*me, me->chosenWaterIndex + 1, [me] { me->OnWash1Done(); });
    me->wash1.PrepWash();
  });
}

void Level9::OnWash1Done() {
  ProgressTick();
  const Handle<Level9> me(this);
  AlterCarPos(false, [me] {
    // InCubic starts slowly and speeds up: at half the time the car has covered an eighth of the
    // way.
    me->DriveOut(
        "b2_move",
        [me] {
          UIController::Instance->Transition([me] {
            if (!me) return;
            AudioController& audio = *AudioController::Instance;
            audio.PlaySFX(audio.doorOpen, VFXPlayMode::OneShot);
            if (me->bgCtrl) me->bgCtrl->SetBG(1);
            if (me->ramp) me->ramp->gameObject().SetActive(false);
            // Put back where it stood, without a drive-in.
            if (me->car) me->car->transform().set_position(me->firstPos);
            Play(me->currentPhase, "b4", true);
            if (me->finishPhase) me->finishPhase->gameObject().SetActive(true);
            Play(me->finishPhase, "b4", true);
            me->TrashCollect();
          });
        },
        2.0f, Ease::InCubic);
  });
}

void Level9::TrashCollect() {
  if (trashHolder) trashHolder->SetActive(true);
  if (leafHolder) leafHolder->SetActive(true);
  // The leaves wait, hidden, until the blower comes.
  SetFirstChildren(arrTrash, true);
  // Hidden through the first child, so leafHolder can be active already and AirBlow has just the
  // children to switch on.
  SetFirstChildren(arrLeaf, false);
  const Handle<Level9> me(this);
  trashCollect.SetStepData(*this, [me] { me->AirBlow(); });
  trashCollect.PrepCollect();
}

void Level9::AirBlow() {
  // The trash step filled its own bar.
  SetFirstChildren(arrLeaf, true);
  const Handle<Level9> me(this);
  // The blower gets no Prep call here, unlike the other steps; handing over its data is all the
  // level does to start it.
  airBlow.SetStepData(*this, [me] {
    // So did the blower.
    me->After(0.5f, [me] { me->HideStepBar(); });
    // Must come after the 0.5 second hide above, because Step2 shows bar 1 at once and the hide
    // would take it away.
    me->After(1.0f, [me] { me->Step2(); });
  });
}

void Level9::Step2() {
  ShowStepBar(1);
  Vacuum();
}

void Level9::Vacuum() {
  const Handle<Level9> me(this);
  vacuum.SetStepData(*this, [me] {
    me->ProgressTick();
    // The inside finish skeleton gets the next step's look ahead of the transition, so it is in
    // place when Foam1 opens the inside view. Foam1 and Paint prepare their followers in the same
    // way.
    Play(me->finishPhaseInCar, me->foam1.finishAnim, true);
    UIController::Instance->Transition([me] {
      if (me) me->Foam1();
    });
  });
  vacuum.PrepFiller();
}

void Level9::Foam1() {
  // Called from within the transition, so the change of view happens under its cover.
  InsideView();
  const Handle<Level9> me(this);
  foam1.SetStepData(*this, 2, [me] {
    me->ProgressTick();
    Play(me->finishPhaseInCar, me->wipe.finishAnim, true);
    me->Wipe();
  });
  foam1.PrepWash();
}

void Level9::Wipe() {
  const Handle<Level9> me(this);
  wipe.SetStepData(*this, [me] {
    me->ProgressTick();
    me->After(0.5f, [me] { me->HideStepBar(); });
    // Wipe does not set the paint look itself: Step3 does so after the pause, and the wiped look
    // stays up until then.
    me->After(1.0f, [me] { me->Step3(); });
  });
  wipe.PrepFiller();
}

void Level9::Step3() {
  ShowStepBar(2);
  Play(finishPhaseInCar, paint.finishAnim, true);
  Paint();
}

void Level9::Paint() {
  const Handle<Level9> me(this);
  paint.SetStepData(*this, [me] {
    me->ProgressTick();
    Play(me->finishPhaseInCar, me->grinding.finishAnim, true);
    me->Grinding();
  });
  paint.PrepFiller();
}

void Level9::Grinding() {
  const Handle<Level9> me(this);
  grinding.SetStepData(*this, [me] { me->OnGrindingDone(); });
  grinding.PrepFiller();
}

void Level9::OnGrindingDone() {
  ProgressTick();
  const Handle<Level9> me(this);
  // Two delays add up: the transition starts at 1.0 second and the door sound follows at 1.5.
  After(1.0f, [me] {
    UIController::Instance->Transition([me] {
      if (!me) return;
      if (me->bgCtrl) me->bgCtrl->SetBG(1);
      if (me->currentPhase) me->currentPhase->gameObject().SetActive(true);
      // Leaves the outside vehicle as the one skeleton shown of the four. finishPhase comes back
      // in OnTyreConfirmed.
      for (const Handle<SkeletonAnimation>& a :
           {me->finishPhase, me->currentPhaseInCar, me->finishPhaseInCar})
        if (a) a->gameObject().SetActive(false);
      // Puts the outside vehicle back in its washed look, played once, as the base for the tyre
      // picks.
      Play(me->currentPhase, me->wash1.finishAnim, false);
      // Step bar 2 stays for the tyres.
      me->ChangeTire();
    });
    me->After(0.5f, [] {
      AudioController& audio = *AudioController::Instance;
      audio.PlaySFX(audio.doorClose, VFXPlayMode::OneShot);
    });
  });
}

void Level9::ChangeTire() {
  const Handle<Level9> me(this);
  auto loop = std::make_shared<PickLoop>();
  // The target is the vehicle, shown just before, so this loop sets no onPick to switch it on.
  loop->target = currentPhase;
  loop->names = tireAnimStr;
  loop->optionIcons = 1;
  loop->sound = tyrePlace;
  // A pick plays from the pose the previous end left; the clearing comes at the end.
  loop->clearTracks = false;
  loop->setupPose = false;
  loop->resetAtEnd = true;
  loop->onConfirm = [me] { me->OnTyreConfirmed(); };
  PickAndConfirm(loop);
}

void Level9::OnTyreConfirmed() {
  // The tyre picked last decides the finished looks of the last three steps.
  const int i = chosenStepIndex;
  // Set before Step4 starts the chain that hands these steps their data. Tyre 1 takes entry 1 of
  // each list; a list too short gives an empty name.
  foam2.finishAnim = At(foamAnimStr, i);
  wash2.finishAnim = At(washAnimStr, i);
  heat.finishAnim = At(cleanAnimStr, i);
  const Handle<Level9> me(this);
  After(0.5f, [me] { me->HideStepBar(); });
  After(1.0f, [me, i] {
    if (me->finishPhase) {
      // The foamed look plays out of sight at x 30, then comes back to where it stands on the car
      // (its own resting place: the car does not stand at the world's origin).
      SkeletonAnimation& fp = *me->finishPhase;
      const Vec3 rest = fp.transform().localPosition();
      // This sets the world position, while rest is local. Under a parent at x 5, local 0 is world
      // 5, so restoring a world 0 would leave the look 5 units off.
      fp.transform().set_position({30.0f, 0.0f, 0.0f});
      fp.gameObject().SetActive(true);
      const std::string& name = At(me->foamAnimStr, i);
      // No entry means no Complete event, so the else branch puts the skeleton back at once;
      // otherwise it would stay at x 30.
      TrackEntry* entry = name.empty() ? nullptr : fp.AnimationState().SetAnimation(0, name, false);
      if (entry != nullptr && !entry->IsEmpty()) {
        entry->Complete.Add(
            [me, rest](TrackEntry&) {
              if (me && me->finishPhase) me->finishPhase->transform().set_localPosition(rest);
            },
            *me);
      } else {
        fp.transform().set_localPosition(rest);
      }
    }
    // Starts without waiting for the foamed look, which finishes on its own and returns through
    // its Complete callback.
    UIController::Instance->Transition([me] {
      if (!me) return;
      if (me->bgCtrl) me->bgCtrl->SetBG(1);
      if (me->ramp) me->ramp->gameObject().SetActive(true);
      me->Step4();
    });
  });
}

void Level9::Step4() {
  const Handle<Level9> me(this);
  AlterCarPos(true, [me] {
    me->After(0.5f, [me] {
      me->ShowStepBar(3);
      me->Foam2();
    });
  });
}

void Level9::Foam2() {
  const Handle<Level9> me(this);
  // Wash2 waits for WaterReuse to call back, because it reads chosenWaterIndex as it starts.
  foam2.SetStepData(*this, 2, [me] { me->WaterReuse([me] { me->Wash2(); }); });
  foam2.PrepWash();
}

void Level9::Wash2() {
  // Reads chosenStepIndex afresh, as Heat does, so nothing between the tyre confirm and these
  // steps may overwrite it.
  Play(finishPhase, At(washAnimStr, chosenStepIndex), false);
  const Handle<Level9> me(this);
  wash2.SetStepData(*this, chosenWaterIndex + 1, [me] {
    // The drip belongs to the foam and is stopped once the rinse is done, not when the foam step
    // ends.
    if (me->drop_foam) me->drop_foam->Stop();
    me->ProgressTick();
    me->Heat();
  });
  wash2.PrepWash();
}

void Level9::Heat() {
  Play(finishPhase, At(cleanAnimStr, chosenStepIndex), false);
  const Handle<Level9> me(this);
  heat.SetStepData(*this, [me] {
    me->ProgressTick();
    me->AlterCarPos(false, [me] {
      me->ShowDone([me] {
        // The confetti is fired here by hand, and the finale below is called with false, as in
        // Level8 where the confirm gave it.
        UIController::Instance->ConfetiEffect();
        me->HideDone();
        me->panel().ToggleOptions(false, nullptr);
        me->PlayShiny();
        me->After(0.5f, [me] { me->HideStepBar(); });
        me->WinFinale(2.5f, false);
      });
    });
  });
  heat.PrepFiller();
}

void Level9::Update() {
  const Pointer* pointer = engine().GetSystem<Pointer>();
  if (pointer == nullptr || !GameController::Instance) return;
  // Two arrays, because foam1 comes between the vacuum and the other fillers in the order kept
  // below.
  Filler* fillersA[] = {&vacuum};
  Filler* fillersB[] = {&wipe, &paint, &grinding};
  // Every call tests `executing`, in the order wash1, (trash), blower, vacuum, foam1, wipe, paint,
  // grinding, foam2, wash2, heat; the trash pieces are released by their own drag.
  const auto stopAll = [&] {
    if (wash1.executing) wash1.StopWashing();
    if (airBlow.executing) airBlow.StopBlowing();
    for (Filler* s : fillersA)
      if (s->executing) s->StopFilling();
    if (foam1.executing) foam1.StopWashing();
    for (Filler* s : fillersB)
      if (s->executing) s->StopFilling();
    if (foam2.executing) foam2.StopWashing();
    if (wash2.executing) wash2.StopWashing();
    if (heat.executing) heat.StopFilling();
  };
  if (GameController::Instance->isPaused) {
    stopAll();
    return;
  }
  // A press and a release in the same frame are both handled, the press first.
  if (pointer->GetMouseButtonDown(0)) {
    if (wash1.executing) wash1.StartWashing();
    // Trash takes the press alone: it has no stop call in stopAll and no per-frame call at the
    // end.
    if (trashCollect.executing) trashCollect.StartCollecting();
    if (airBlow.executing) airBlow.StartBlowing();
    for (Filler* s : fillersA)
      if (s->executing) s->StartFilling();
    if (foam1.executing) foam1.StartWashing();
    for (Filler* s : fillersB)
      if (s->executing) s->StartFilling();
    if (foam2.executing) {
      // Called at each press during the second foam; the end of Wash2 stops drop_foam.
      FoamDrip();
      foam2.StartWashing();
    }
    if (wash2.executing) wash2.StartWashing();
    if (heat.executing) heat.StartFilling();
  }
  if (pointer->GetMouseButtonUp(0)) stopAll();
  // The running step is called in each unpaused frame, pointer down or not; the start and stop
  // calls above are what tell it of the press.
  if (wash1.executing) wash1.Washing();
  if (airBlow.executing) airBlow.Blowing();
  for (Filler* s : fillersA)
    if (s->executing) s->Filling();
  if (foam1.executing) foam1.Washing();
  for (Filler* s : fillersB)
    if (s->executing) s->Filling();
  if (foam2.executing) foam2.Washing();
  if (wash2.executing) wash2.Washing();
  if (heat.executing) heat.Filling();
}

}  // namespace ls::game
