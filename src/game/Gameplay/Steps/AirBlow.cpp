/*
 * Moves a tool with the pointer and pushes away the bodies it comes near. SetStepData makes one
 * flag per `trash` entry and goes straight on to PrepBlow, whose slide-in opens the `executing`
 * gate. From then on a press sets `dragging`, Blowing places the tool through BaseStep's drag
 * helpers, and BlowCheck marks the leaves, reports progress and ends the step. The flags in
 * `cleaned` run parallel to `trash` and must keep its order.
 */
#include "game/Gameplay/Steps/AirBlow.hpp"

#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

// Expects a fresh step, because the flags and the total are added to and not reset. With no trash
// the total is 0, so the first check after a move finds 0 == 0 and completes the step.
void AirBlow::SetStepData(BaseLevel& lvl, Action levelCallback) {
  BaseStep::SetStepData(lvl, std::move(levelCallback));
  for (size_t i = 0; i < trash.size(); ++i) {
    cleaned.push_back(false);
    ++cleanedTotal;
  }
  lvl.engine().trace().Event("step", {{"action", "set"},
                                      {"step", "AirBlow"},
                                      {"leaves", cleanedTotal},
                                      {"cleanRadius", cleanRadius},
                                      {"blowForce", blowForce}});
  PrepBlow();
}

void AirBlow::PrepBlow() {
  const Handle<BaseLevel> lh = levelHandle();
  auto ready = [this, lh] {
    if (!lh) return;
    if (handTUT) handTUT->SetActive(true);
    executing = true;
    lh->engine().trace().Event("step", {{"action", "ready"}, {"step", "AirBlow"}});
  };
  if (!blower) {
    engine().log().Error("AirBlow: the level '" + level->gameObject().name + "' has no blower");
    return;
  }
  const Screen* screen = engine().GetSystem<Screen>();
  // 0.5625 is 9 / 16: a 1080 x 1920 screen just counts as wide, a 1080 x 2400 one (0.45) does not.
  // A missing screen system counts as wide too.
  const bool wide = screen == nullptr || screen->aspect() >= 0.5625f;
  const bool nine = DataController::Instance && DataController::Instance->playerData.actualLevel == 9;
  const float y = wide ? (nine ? 1.0f : 2.5f) : 0.0f;
  Tweens::DOMoveY(*blower, y, 0.5f).OnComplete(ready);
}

void AirBlow::StartBlowing() {
  if (handTUT) handTUT->SetActive(false);
  if (!executing) return;
  AudioController& audio = *AudioController::Instance;
  audio.VibrateLoop();
  audio.PlaySFX(soundvfx, VFXPlayMode::Loop);
  dragging = true;
  // Remembers where the tool was at the press, so the drag adds the pointer's travel to it and the
  // tool doesn't jump under the finger.
  RecordPress(blower, blowerCurrent);
  if (vfx) vfx->Play();
}

void AirBlow::StopBlowing() {
  if (!executing) return;
  StopLoopSound(soundvfx);
  dragging = false;
  if (vfx) vfx->Stop();
}

void AirBlow::Blowing() {
  if (!executing || !dragging || !blower) return;
  if (!PointerMoved()) return;
  PlaceTool(*blower, blowerCurrent, bound1, bound2, Vec2{});
  BlowCheck();
}

void AirBlow::BlowCheck() {
  if (!blower) return;
  const Vec3 from = blower->position();
  int blownNow = 0;
  for (size_t i = 0; i < trash.size() && i < cleaned.size(); ++i) {
    Rigidbody2D* leaf = trash[i].Get();
    if (leaf == nullptr || cleaned[i]) continue;
    if (Vec2::Distance(from.xy(), leaf->position()) > cleanRadius) continue;
    // The timer holds a handle and not the raw pointer, as the leaf may be gone when the 2 seconds
    // are over.
    const Handle<Rigidbody2D> lh(leaf);
    Tweens::DelayedCall(engine(), Handle<Object>(level), 2.0f, [lh] {
      if (lh) lh->gameObject().SetActive(false);
    });
    leaf->bodyType = RigidbodyType2D::Dynamic;
    if (leaf->transform().childCount() > 0) leaf->transform().GetChild(0)->gameObject().SetActive(false);
    // With the blower at (1, 1), a leaf at (4, 5) and blowForce 10, the offset is (3, 4), its
    // length 5 and the velocity (6, 8). A difference in z also counts in the length, which lowers
    // the speed in the plane.
    const Vec3 away = leaf->transform().position() - from;
    const float dist = away.Magnitude();
    // Too close to tell a direction: the leaf is not pushed at all.
    const Vec3 dir = dist > 1e-5f ? away * (1.0f / dist) : Vec3{};
    leaf->velocity = {dir.x * blowForce, dir.y * blowForce};
    cleaned[i] = true;
    ++cleanedCount;
    ++blownNow;
  }
  if (blownNow > 0)
    engine().trace().Event(
        "step", {{"action", "blow"}, {"step", "AirBlow"}, {"leaves", blownNow}, {"count", cleanedCount}});
  const float fraction = DoneFraction(cleanedCount, cleanedTotal);
  ReportProgress(fraction);
  if (cleanedCount != cleanedTotal) return;
  executing = false;
  // Needed here because StopBlowing returns early once `executing` is false, so the release after
  // the last leaf would not stop the sound.
  StopLoopSound(soundvfx);
  const Handle<BaseLevel> lh = levelHandle();
  auto done = [this, lh] {
    if (lh && onComplete) onComplete();
  };
  if (!level->downHidePos) {
    engine().log().Error("AirBlow: the level '" + level->gameObject().name + "' has no downHidePos");
    done();
    return;
  }
  Tweens::DOMove(*blower, level->downHidePos->position(), 0.5f).OnComplete(done);
}

}  // namespace ls::game
