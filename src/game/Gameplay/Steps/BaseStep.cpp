/*
 * Supplies what the tool steps share: the completion chain, the camera zoom, the drag arithmetic,
 * progress and loop sound. SetStepData stores the level and wraps its callback, so a step that
 * calls onComplete sets off the advert, the confetti and the zoom back before the level hears of
 * it. Dragging relies on three shared points, mouseDown, mouseCurrent and mousePrevious, and on an
 * order: RecordPress at the press, then PointerMoved before PlaceTool on each move.
 */
#include "game/Gameplay/Steps/BaseStep.hpp"

#include <algorithm>

#include "engine/input/pointer.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"
#include "game/Ads/AdsController.hpp"
#include "game/Controllers/AudioController.hpp"
#include "game/Controllers/BGController.hpp"
#include "game/Controllers/DataController.hpp"
#include "game/Controllers/UIController.hpp"
#include "game/Gameplay/BaseLevel.hpp"
#include "game/UI/Panels/GameplayPanel.hpp"

namespace ls::game {

// Dereferences `level`, so it and the helpers that use it must not be called before SetStepData.
Engine& BaseStep::engine() const { return level->engine(); }
Handle<BaseLevel> BaseStep::levelHandle() const { return Handle<BaseLevel>(level); }

void BaseStep::ReportProgress(float fraction) {
  if (UIController* ui = UIController::Instance.Get(); ui != nullptr && ui->gameplayPanel)
    ui->gameplayPanel->UpdateProgress(fraction);
}

float BaseStep::DoneFraction(int done, int total) {
  // The casts come before the division: 3 of 4 gives 0.75, where whole numbers would give 0.
  // Testing the total first avoids dividing by zero.
  return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1.0f;
}

void BaseStep::StartLoopSound(const AudioClipPtr& clip) {
  if (AudioController* audio = AudioController::Instance.Get()) {
    audio->VibrateLoop();
    audio->PlaySFX(clip, VFXPlayMode::Loop);
  }
}

void BaseStep::StopLoopSound(const AudioClipPtr& clip) {
  if (AudioController* audio = AudioController::Instance.Get()) audio->StopSFX(clip);
}

void BaseStep::SetStepData(BaseLevel& lvl, Action levelCallback) {
  // The level first: the zoom routine runs its first part at once and reads the engine through it.
  level = &lvl;
  if (zoomCamera) {
    if (BGController* bg = BGController::Instance.Get()) bg->ChangeRenderMode(false);
    lvl.StartRoutine(IZoom(false, nullptr));
  }
  if (alterFinishPhase && lvl.finishPhase)
    lvl.finishPhase->AnimationState().SetAnimation(0, finishAnim, false);
  const Handle<BaseLevel> lh(&lvl);
  // `this` lives inside the level: every use below is guarded by the level's handle.
  onComplete = [this, lh, levelCallback] {
    if (!lh) return;
    lh->engine().trace().Event("step", {{"action", "complete"}, {"step", StepName()}});
    if (AdsController* ads = AdsController::Instance.Get()) {
      // While collapse adverts are available, the count goes 0, 1, 2 over two completions, and the
      // third shows an interstitial and sets it back to 0. When none is available an interstitial
      // is shown and the count stays as it is.
      if (ads->CollapseCount < 2) {
        if (ads->CanShowCollapse()) {
          ++ads->CollapseCount;
          ads->ShowCollapse();
        } else {
          ads->ShowInterstitial();
        }
      } else {
        ads->ShowInterstitial();
        if (ads->CollapseCount > 1) ads->CollapseCount = 0;
      }
    }
    if (UIController* ui = UIController::Instance.Get()) ui->ConfetiEffect();
    if (resetCameraState) {
      // The level's callback travels with the zoom and runs at its end, and only then does the
      // background get its render mode back. Without the reset the callback runs at once, inside
      // the call to onComplete.
      lh->StartRoutine(IZoom(true, [lh, levelCallback] {
        if (!lh) return;
        if (levelCallback) levelCallback();
        if (BGController* bg = BGController::Instance.Get()) bg->ChangeRenderMode(true);
      }));
    } else if (levelCallback) {
      levelCallback();
    }
  };
}

// `callback` is taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the first wait.
Routine BaseStep::IZoom(bool reset, Action callback) {
  Camera* cam = Camera::main(engine());
  if (cam == nullptr) {
    if (callback) callback();
    co_return;
  }
  const Handle<Camera> hc(cam);
  const float start = cam->orthographicSize;
  float elapsed = 0.0f;
  Vec2 target{0, 0};
  float targetSize = DataController::Instance ? DataController::Instance->camsize : start;
  if (!reset) {
    if (targetCameraPosition) target = targetCameraPosition->position().xy();
    targetSize = targetCameraSize;
  }
  // The tween moves the camera while the loop below changes its size. Both are linear over
  // zoomTime, so position and size arrive together.
  Tweens::DOMove(cam->transform(), {target.x, target.y, -10.0f}, zoomTime).SetEase(Ease::Linear);
  for (;;) {
    if (!hc) co_return;
    elapsed += engine().time().deltaTime();
    // Tested before the division below, so a zoomTime of 0 jumps straight to the target size.
    // Otherwise, going from 9 to 5 in 1 s, the size after 0.25 s is 8.
    if (elapsed >= zoomTime) {
      hc->orthographicSize = targetSize;
      if (callback) callback();
      co_return;
    }
    hc->orthographicSize = start + Mathf::Clamp01(elapsed / zoomTime) * (targetSize - start);
    co_await NextFrame();
  }
}

Vec2 BaseStep::PointerWorld() const {
  const Pointer* p = engine().GetSystem<Pointer>();
  const Camera* cam = Camera::main(engine());
  if (p == nullptr || cam == nullptr) return {};
  const Vec2 s = p->mousePosition();
  return cam->ScreenToWorldPoint({s.x, s.y, 0.0f}).xy();
}

void BaseStep::RecordPress(const Handle<Transform>& tool, Vec2& toolAtPress) {
  mouseDown = PointerWorld();
  mouseCurrent = mouseDown;
  if (tool) toolAtPress = tool->position().xy();
}

bool BaseStep::PointerMoved() {
  mouseCurrent = PointerWorld();
  // Compares squared lengths: 1e-10 stands for a move of 1e-5 world units.
  return (mouseCurrent - mousePrevious).SqrMagnitude() >= 1e-10f;
}

void BaseStep::PlaceTool(Transform& tool, Vec2 toolAtPress, const Handle<Transform>& bound1,
                         const Handle<Transform>& bound2, Vec2 center) {
  // Measured from the press and not from the last frame, so errors don't add up. A tool at (2, 1),
  // pressed at (5, 0) with the pointer now at (6, 3), goes to (3, 4).
  const Vec2 moved = toolAtPress + (mouseCurrent - mouseDown);
  tool.set_position({moved.x, moved.y, 0.0f});
  if (const Camera* cam = Camera::main(engine()); cam != nullptr && bound1 && bound2) {
    const float h = cam->orthographicSize;
    ClampToView(tool, *bound1, *bound2, center, h, h * cam->aspect());
  }
  mousePrevious = mouseCurrent;
}

// Shifts the tool by as much as a corner sticks out, which relies on both points moving with it.
// With the view's lower edge at -10, a corner at -11 and the tool at -9, the tool goes to -8. If
// it sticks out on both sides, the upper or right edge wins, as it is tested last.
void BaseStep::ClampToView(Transform& tool, const Transform& bound1, const Transform& bound2, Vec2 c, float h,
                           float w) {
  const Vec3 p = tool.position();
  float x = p.x, y = p.y;
  // The corners' lower-left and upper-right, whichever point is which (a mirrored tool swaps them).
  const Vec3 q1 = bound1.position(), q2 = bound2.position();
  const Vec2 b1{std::min(q1.x, q2.x), std::min(q1.y, q2.y)}, b2{std::max(q1.x, q2.x), std::max(q1.y, q2.y)};
  if (b1.y < c.y - h) y = p.y + ((c.y - h) - b1.y);
  if (b1.x < c.x - w) x = p.x + ((c.x - w) - b1.x);
  if (b2.y > c.y + h) y = p.y + ((c.y + h) - b2.y);
  if (b2.x > c.x + w) x = p.x + ((c.x + w) - b2.x);
  tool.set_position({x, y, p.z});
}

SkeletonAnimation* BaseStep::WorkedView() const {
  if (level == nullptr) return nullptr;
  return isNotTrueView ? level->currentPhaseInCar.Get() : level->currentPhase.Get();
}

void BaseStep::BeginSurfaceWork() {
  const Camera* cam = Camera::main(engine());
  float size = cam != nullptr ? cam->orthographicSize : 9.33f;
  // The zoom may still be running, so the camera's present size can be larger than the one the
  // step is played at; the smaller of the two is used.
  if (zoomCamera && targetCameraSize > 0.0f) size = std::min(size, targetCameraSize);
  const Screen* screen = engine().GetSystem<Screen>();
  const int h = screen != nullptr ? screen->height : 1920;
  surface.Begin(WorkedView(), finishAnim, SurfaceWork::DensityFor(size, h));
}

}  // namespace ls::game
