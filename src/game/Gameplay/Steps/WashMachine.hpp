// WashMachine: the automatic car-wash arm step of the machines level (rinse, foam and the second
// rinse). Spray arms (`pipes`) hang over the vehicle and all swing by one angle about their
// pivots: the angle at the press plus `sensitive` degrees per world unit of horizontal pointer
// travel since the press, held within ±maxAngle (recomputed from the press every moved frame, so
// dragging back leaves the limit at once). Vertical travel swings nothing. Each arm has a nozzle
// point (`cleanPoints`) and a trail (`linePresets`, at most 100 points, the oldest dropped); a
// trail point is added, and the level's coverage grid checked, only once the first nozzle has
// travelled `drawDistance` since the last one. Only the first nozzle covers: grid points within
// 0.25 of it. The bar shows coverage / 0.18, so 18 % fills it and completes the step: the arms
// turn upright and move to local y -0.4 over 1 s, and the first of those moves to end calls
// onComplete (once).
// Lists of unequal length are used up to the shortest (named once in the log at SetStepData);
// with no nozzle point at all the first swing completes the step, so the level goes on.
// Every delayed call and tween completion is guarded by the level's handle.
//
// RegisterMachineTypes names "WashMachine", "BrushMachine" (BrushMachine.hpp) and "DryMachine"
// (DryMachine.hpp) with the step base's fields and their own, for level templates.
#pragma once

#include <vector>

#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"

namespace ls {
class TypeRegistry;
}

namespace ls::game {

class WashMachine : public BaseStep {
 public:
  const char* StepName() const override { return "WashMachine"; }
  WashMachine() {
    targetCameraSize = 10.0f;
    zoomTime = 1.0f;
    resetCameraState = true;
  }

  static constexpr int kMaxTrailPoints = 100;
  static constexpr float kCleanRadius = 0.25f;
  static constexpr float kDoneShare = 0.18f;

  float sensitive = 1.0f;
  float drawDistance = 0.0f;  // scene data
  std::vector<Handle<Transform>> pipes;
  std::vector<Handle<Transform>> cleanPoints;
  std::vector<Handle<ParticleSystem>> waterVFXs;
  float maxAngle = 90.0f;
  std::vector<Handle<LineRenderer>> linePresets;
  std::vector<std::vector<bool>> cleaned;
  int cleanedCount = 0;
  int cleanedTotal = 0;
  Vec2 lastPoint{};
  float currentAngle = 0.0f;
  bool dragging = false;
  Handle<GameObject> handTUT;  // optional

  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void PrepWash();
  void StartWashing();
  void StopWashing();
  void Washing();
  // One point per arm, in list order; each goes to the trail of the same index.
  void AddPoints(const std::vector<Vec2>& points);
  void CleanCheck();

  // The first nozzle point, for the built-in player (null when the scene gave none).
  Transform* nozzle() const { return cleanPoints.empty() ? nullptr : cleanPoints.front().Get(); }

 private:
  void Complete();
  Vec2 FirstNozzle() const;
  bool completed_ = false;
};

void RegisterMachineTypes(TypeRegistry& t);

}  // namespace ls::game
