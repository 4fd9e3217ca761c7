/*
 * Counts pieces of trash into a bin and sends the bin away after the last one. SetStepData links
 * the pieces and lines up a flag for each, PrepCollect brings the bin in and sets `executing`, and
 * each accepted Collecting call puffs smoke, hides the piece and reports progress. `collected`
 * runs parallel to `trash` by index, and collectedCount follows the flags. Delayed work goes
 * through handles, so it does nothing once its target is gone.
 */
#include "game/Gameplay/Steps/TrashCollect.hpp"

#include <algorithm>

#include "engine/physics/pointer_events.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

namespace {

// Depth first: the object's own components are tried before its children, and the first tagged
// trigger wins. Null means there is none in the whole subtree.
Collider2D* FindBinTrigger(Transform& t) {
  for (const auto& c : t.gameObject().components())
    if (auto* col = dynamic_cast<Collider2D*>(c.get());
        col != nullptr && col->isTrigger && col->CompareTag(DraggableTrash::kBinTag))
      return col;
  for (int i = 0; i < t.childCount(); ++i)
    if (Collider2D* found = FindBinTrigger(*t.GetChild(i))) return found;
  return nullptr;
}

}  // namespace

Collider2D* TrashCollect::binTrigger() const { return trashCan ? FindBinTrigger(*trashCan) : nullptr; }

void TrashCollect::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  collected.clear();
  for (const Handle<DraggableTrash>& piece : trash) {
    if (piece) piece->Link(*this, lvl);
    // A flag is added even for an empty handle, so that an index found in `trash` is valid for
    // `collected` too.
    collected.push_back(false);
  }
  // The pieces share one parent group: showing it shows them all.
  if (!trash.empty() && trash.front()) {
    Transform* group = trash.front()->transform().parent();
    (group != nullptr ? group->gameObject() : trash.front()->gameObject()).SetActive(true);
  }
  // The pieces hear the pointer only through the collider pointer events; without them the step
  // could never finish, so say so now rather than hang.
  if (lvl.engine().GetSystem<ColliderPointerEvents>() == nullptr)
    lvl.engine().log().Error("TrashCollect: no ColliderPointerEvents system is installed; the " +
                             std::to_string(trash.size()) + " pieces of '" + lvl.gameObject().name +
                             "' cannot be dragged");
  lvl.engine().trace().Event(
      "step", {{"action", "set"}, {"step", "TrashCollect"}, {"pieces", static_cast<int>(trash.size())}});
}

void TrashCollect::PrepCollect() {
  const Handle<BaseLevel> lh = levelHandle();
  auto ready = [this, lh] {
    if (!lh) return;
    executing = true;
    lh->engine().trace().Event("step", {{"action", "ready"}, {"step", "TrashCollect"}});
  };
  if (!trashCan) {
    engine().log().Error("TrashCollect: the level '" + level->gameObject().name + "' has no trashCan");
    // With no bin to wait for, the step becomes ready immediately rather than after the 0.5 s
    // slide.
    ready();
    return;
  }
  Tweens::DOMoveY(*trashCan, 0.0f, 0.5f).OnComplete(ready);
}

void TrashCollect::StartCollecting() {
  if (!executing) return;
  mouseDown = PointerWorld();
  mouseCurrent = mouseDown;
}

void TrashCollect::PuffSmoke() {
  // All three are put back to their setup pose with no tracks, so a puff that interrupts an
  // earlier one starts from a known state.
  for (const Handle<SkeletonAnimation>& s : {smoke, trashBin1, trashBin2}) {
    if (!s) continue;
    s->Skeleton().SetToSetupPose();
    s->AnimationState().ClearTracks();
  }
  if (smoke) smoke->AnimationState().SetAnimation(0, "smoke4", false);
  if (trashBin2) trashBin2->AnimationState().SetAnimation(0, "smoke3", false);
  if (!trashBin1) return;
  TrackEntry* front = trashBin1->AnimationState().SetAnimation(0, "smoke2", false);
  const Handle<SkeletonAnimation> bin1 = trashBin1, bin2 = trashBin2;
  // Both bins settle when the first one's "smoke2" completes, so "stop2" is timed by that
  // animation and not by "smoke3".
  front->Complete.Add(
      [bin1, bin2](TrackEntry&) {
        if (bin1) bin1->AnimationState().SetAnimation(0, "stop1", false);
        if (bin2) bin2->AnimationState().SetAnimation(0, "stop2", false);
      },
      *trashBin1);
}

void TrashCollect::Collecting(DraggableTrash& who) {
  if (!executing) return;
  const auto it = std::find_if(trash.begin(), trash.end(),
                               [&who](const Handle<DraggableTrash>& p) { return p.Get() == &who; });
  if (it == trash.end()) return;
  const size_t i = static_cast<size_t>(it - trash.begin());
  // A piece reported again during the quarter second before it is hidden must not count twice, or
  // the step would end with trash left over.
  if (i >= collected.size() || collected[i]) return;
  collected[i] = true;
  ++collectedCount;
  PuffSmoke();
  if (AudioController* audio = AudioController::Instance.Get())
    audio->PlaySFX(audio->trashFall, VFXPlayMode::OneShot);
  const Handle<DraggableTrash> piece(&who);
  Tweens::DelayedCall(engine(), Handle<Object>(level), 0.25f, [piece] {
    if (piece) piece->gameObject().SetActive(false);
  });
  // Never divides by zero, since `who` was found in the list. The first of four pieces gives 0.25.
  const float fraction = static_cast<float>(collectedCount) / static_cast<float>(trash.size());
  engine().trace().Event("step", {{"action", "collect"},
                                  {"step", "TrashCollect"},
                                  {"piece", who.gameObject().name},
                                  {"count", collectedCount}});
  ReportProgress(fraction);
  if (collectedCount < static_cast<int>(trash.size())) return;
  // Cleared before the wait, so calls that arrive while the bin is leaving are ignored.
  executing = false;
  const Handle<BaseLevel> lh = levelHandle();
  // The last piece disappears at 0.25 s, the bin starts down at 0.5 s and completion follows at
  // about 1 s, so the piece is hidden before the bin moves.
  Tweens::DelayedCall(engine(), Handle<Object>(level), 0.5f, [this, lh] {
    if (!lh) return;
    // Checked again after the delay because the bin may be gone by then; completion is still
    // reported.
    if (!trashCan) {
      if (onComplete) onComplete();
      return;
    }
    Tweens::DOMove(*trashCan, {0, -20, 0}, 0.5f).OnComplete([this, lh] {
      if (lh && onComplete) onComplete();
    });
  });
}

}  // namespace ls::game
