// DryMachine: the blow-dryer step that closes the machine part of the machines level. Its
// SetStepData shows the dryer pipes and prepares them itself (PrepDryer): the first two pipes of
// each side move to local x -4.6 / 4.6 in 0.75 s, and once all those moves have ended the step
// is executing. Progress is pure holding time, wherever the pointer is: while it is held the two
// nozzle groups stroke between maxY and minY in opposite directions, one stroke per cycleTime of
// holding; a release freezes them mid-stroke and the next press goes on with the same stroke.
// The bar shows held time / (cycleTime × cycle). After `cycle` strokes (Finish) the bar is set
// to 1, every timed routine on the level's object is stopped (the drying routine included), the
// pipes move outwards to local x -4.9 / 4.9 in 0.5 s and, when those moves have ended,
// onComplete runs once.
// IDrying runs on the level's object, once per step (`started`); Drying starts it every frame
// the step is executing until it has been. Pipe lists shorter than two are used as far as they
// go (named in the log); with no pipe at all the step is ready, and finishes, on the next tick.
#pragma once

#include <vector>

#include "engine/render/particle_system.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls::game {

class DryMachine : public BaseStep {
 public:
  const char* StepName() const override { return "DryMachine"; }
  DryMachine() {
    targetCameraSize = 10.0f;
    zoomTime = 1.0f;
    resetCameraState = true;
  }

  int cycle = 4;
  std::vector<Handle<ParticleSystem>> dryVFXs;
  Handle<Transform> group1, group2;
  std::vector<Handle<Transform>> pipeLeft, pipeRight;
  float minY = 0.0f;  // scene data
  float maxY = 0.0f;  // scene data
  float cycleTime = 0.2f;
  bool forward = true;
  bool dragging = false;
  int cycleCount = 0;
  bool started = false;

  // The base behaviour, then the pipes shown and PrepDryer.
  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void PrepDryer();
  void StartDrying();
  void StopDrying();
  void Drying();
  Routine IDrying();

 private:
  void Finish();
  // The first two pipes of each side, left ones first, each with the local x it moves to.
  template <class F>
  void ForMovedPipes(float leftX, float rightX, F&& f);
};

}  // namespace ls::game
