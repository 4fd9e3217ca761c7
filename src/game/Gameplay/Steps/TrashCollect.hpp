// TrashCollect: the trash step. A bin slides in (its world y to 0 in 0.5 s), the player drags
// every piece of rubbish into it, and the step completes when every piece is in. The pointer work
// happens in the pieces (DraggableTrash, through the engine's collider pointer events): the
// level's press and release calls reach this step but only note the pointer. A piece reports
// itself 0.5 s after it touched the bin; the step then counts it once, puffs smoke over the bin
// ("smoke4" on `smoke`, "smoke3" on the back, "smoke2" on the front, then "stop1" / "stop2"),
// plays the fall sound, hides the piece 0.25 s later and ticks the bar. After the last piece the
// step stops executing, waits 0.5 s, slides the bin out to (0, -20, 0) in 0.5 s and runs
// onComplete. Reports before the bin has arrived (the step not yet executing), from a piece not
// in `trash`, or a second time from the same piece are ignored.
//
// RegisterTrashTypes names "TrashCollect", "DraggableTrash" and "AirBlow" (AirBlow.hpp) with the
// step base's fields and every field the scene data sets, for level templates.
#pragma once

#include <vector>

#include "engine/skeletal/skeleton_animation.hpp"
#include "game/Gameplay/Steps/BaseStep.hpp"
#include "game/Gameplay/Steps/DraggableTrash.hpp"

namespace ls {
class TypeRegistry;
}

namespace ls::game {

class TrashCollect : public BaseStep {
 public:
  const char* StepName() const override { return "TrashCollect"; }
  TrashCollect() {
    targetCameraSize = 10.0f;
    zoomTime = 1.0f;
    resetCameraState = true;
  }

  Handle<Transform> trashCan;
  Handle<SkeletonAnimation> trashBin1;
  Handle<SkeletonAnimation> smoke;
  Handle<SkeletonAnimation> trashBin2;
  std::vector<Handle<DraggableTrash>> trash;
  std::vector<bool> collected;
  int collectedCount = 0;

  void SetStepData(BaseLevel& lvl, Action levelCallback) override;
  void PrepCollect();
  void StartCollecting();
  void StopCollecting() {}
  void Collecting(DraggableTrash& who);

  // The bin, for the built-in player (the pieces are the tools here).
  Transform* tool() const { return trashCan.Get(); }
  // The bin's trigger tagged "TrashCan" (on the bin or below it); null when there is none.
  Collider2D* binTrigger() const;

 private:
  void PuffSmoke();
};

void RegisterTrashTypes(TypeRegistry& t);

}  // namespace ls::game
