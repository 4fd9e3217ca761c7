// DraggableTrash: one loose piece of rubbish in the trash step. The piece handles its own pointer
// gesture through the engine's collider pointer events (press, drag and release reach the piece
// whose collider the press began on) and its own trigger contacts:
//  - press: ignored once the piece is collected or has touched the bin; otherwise the first child
//    (its resting look, e.g. a shadow) hides, the pickup sound plays, the collider becomes a
//    trigger, the body stays kinematic and the grip offset (piece − pointer, z 0) is kept;
//  - drag: the piece follows pointer + offset directly (no clamping to the view), z unchanged;
//  - release: unless it touched the bin, the first child shows again, the piece glides back to
//    where it started (0.3 s, OutQuad) and the collider is solid again;
//  - contact with a collider tagged "TrashCan": the piece stops following at once, draws over the
//    bin's back (sorting order 1), turns dynamic and solid so it falls in, and 0.5 s later
//    reports itself to its step through TrashCollect::Collecting. No input reaches it after that.
// A press during the glide home stops the glide, so the piece does not fight the finger.
// `trashCollect` is set by the step's SetStepData; the delayed report is guarded by the piece
// and by the step's level.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/pointer_events.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/physics/trigger_listener.hpp"

namespace ls::game {

class BaseLevel;
class TrashCollect;

class DraggableTrash : public ComponentT<DraggableTrash>, public PointerListener, public TriggerListener {
 public:
  static constexpr const char* kBinTag = "TrashCan";

  bool isDragging = false;
  Vec3 offset{};
  bool collected = false;
  Handle<Rigidbody2D> rb;
  Handle<Collider2D> col;
  Vec3 initialPos{};
  bool isTriger = false;
  TrashCollect* trashCollect = nullptr;

  // Links the piece to the step that counts it; `level` owns the step and guards the report.
  void Link(TrashCollect& step, BaseLevel& level);

  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Vec3 PointerWorld() const;
  void ShowFirstChild(bool show);
  Handle<BaseLevel> stepLevel_;
};

}  // namespace ls::game
