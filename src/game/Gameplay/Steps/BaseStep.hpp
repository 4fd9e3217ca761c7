// BaseStep: what every tool step shares. A step is a plain object held in a field of its level
// script (not a component): the level forwards pointer press, release and the per-frame call to it,
// and its timed routines run on the level's object, so they stop with the level.
// Calling contract: SetStepData(level, onComplete) -> the step's preparation (tool comes in, then
// `executing`) -> press / release / per-frame calls -> the step calls onComplete exactly once.
// onComplete is the completion wrapper: a between-step advert (collapse or interstitial), confetti,
// then (by default) the camera zooms back to the default view over zoomTime before the level's own
// callback runs.
#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "game/Gameplay/Steps/SurfaceWork.hpp"

namespace ls::game {

class BaseLevel;

class BaseStep {
 public:
  using Action = std::function<void()>;
  virtual ~BaseStep() = default;

  BaseLevel* level = nullptr;  // set by SetStepData; the step lives inside its level
  bool executing = false;
  bool alterFinishPhase = false;
  std::string finishAnim;
  bool isNotTrueView = false;
  bool zoomCamera = false;
  float targetCameraSize = 10.0f;
  float zoomTime = 1.0f;
  Handle<Transform> targetCameraPosition;
  bool resetCameraState = true;
  Vec2 mouseDown{};
  Vec2 mouseCurrent{};
  Vec2 mousePrevious{};
  Vec2 camPos{};
  Action onComplete;
  AudioClipPtr soundvfx;
  // The look answering this step's strokes (BeginSurfaceWork binds it when the step is ready).
  SurfaceWork surface;

  virtual void SetStepData(BaseLevel& lvl, Action levelCallback);
  // The step's type name as the trace shows it ("Wash", "Weld", …).
  virtual const char* StepName() const { return "Step"; }
  Routine IZoom(bool reset, Action callback);

  // The pointer in world space (main camera), as the drag steps read it.
  Vec2 PointerWorld() const;
  // Dragging a tool, in two halves. PointerMoved reads the pointer into mouseCurrent and says
  // whether it moved since the last placement; PlaceTool puts the tool at its place at the press
  // plus the pointer's displacement since the press, keeps it inside the view centred on `center`
  // (when both corner points exist), and remembers the pointer for the next PointerMoved.
  // The press that starts a drag: where the pointer and the tool are (`toolAtPress`).
  void RecordPress(const Handle<Transform>& tool, Vec2& toolAtPress);
  bool PointerMoved();
  void PlaceTool(Transform& tool, Vec2 toolAtPress, const Handle<Transform>& bound1,
                 const Handle<Transform>& bound2, Vec2 center);
  // Keeps a dragged tool inside the camera view, centred on `center`, by its two corner points.
  static void ClampToView(Transform& tool, const Transform& bound1, const Transform& bound2, Vec2 center,
                          float halfHeight, float halfWidth);

 protected:
  Engine& engine() const;
  Handle<BaseLevel> levelHandle() const;
  // Shows a step's progress (0..1) on the gameplay panel's bar; without a panel it is a no-op.
  static void ReportProgress(float fraction);
  // done / total as the bar reads it; a step with nothing to do counts as done (1).
  static float DoneFraction(int done, int total);
  // A dragging step's loop sound with the phone's loop vibration, and its stop; both do nothing
  // without an audio controller.
  static void StartLoopSound(const AudioClipPtr& clip);
  // The look this step works on: the cabin's (isNotTrueView) or the body's.
  SkeletonAnimation* WorkedView() const;
  // Binds the surface work on WorkedView for finishAnim, at about one texel per screen pixel of the
  // view the step is played in (its zoom when it zooms).
  void BeginSurfaceWork();
  static void StopLoopSound(const AudioClipPtr& clip);
};

}  // namespace ls::game
