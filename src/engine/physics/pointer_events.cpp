/*
 * Turns the pointer's button state into messages for one collider at a time. On a press, Tick
 * looks up the collider under the pointer and keeps a handle to it in pressed_; drag and release
 * go to that collider, not to whatever is under the pointer later. The handle is checked again
 * between messages, since a listener may destroy the target.
 */
#include "engine/physics/pointer_events.hpp"

#include <cassert>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/physics/physics2d.hpp"

namespace ls {

namespace {

enum class Msg { Down, Drag, Up, UpAsButton };

// `comps` is the caller's scratch: a listener may add components while the list is walked.
void Send(Collider2D& target, Msg m, std::vector<Component*>& comps) {
  GameObject& obj = target.gameObject();
  // Checked for each message, so an object that a previous message deactivated receives nothing
  // more.
  if (obj.IsDestroyPending() || !obj.activeInHierarchy()) return;
  comps.clear();
  for (auto& c : obj.components()) comps.push_back(c.get());
  for (Component* c : comps) {
    auto* l = dynamic_cast<PointerListener*>(c);
    // The second test skips components that an earlier listener in this same walk has marked for
    // destruction.
    if (l == nullptr || c->IsDestroyPending()) continue;
    switch (m) {
      case Msg::Down:
        l->OnMouseDown();
        break;
      case Msg::Drag:
        l->OnMouseDrag();
        break;
      case Msg::Up:
        l->OnMouseUp();
        break;
      case Msg::UpAsButton:
        l->OnMouseUpAsButton();
        break;
    }
  }
}

}  // namespace

ColliderPointerEvents& ColliderPointerEvents::Install(Engine& engine) {
  // A repeated call returns the system already added, so messages are not sent twice.
  if (auto* existing = engine.GetSystem<ColliderPointerEvents>()) return *existing;
  Pointer* pointer = engine.GetSystem<Pointer>();
  Physics2D* physics = engine.GetSystem<Physics2D>();
  assert(pointer != nullptr && physics != nullptr && "install Pointer and Physics2D first");
  return engine.AddSystem(std::make_unique<ColliderPointerEvents>(engine, *pointer, *physics),
                          {Phase::Messages});
}

Collider2D* ColliderPointerEvents::HitAt(Vec2 screen) {
  // The list is already in depth order, so an ignored collider in front does not block the one
  // behind it.
  for (Collider2D* c : physics_.OverlapPointAll(screenToWorld(screen)))
    if (c->gameObject().layer != kIgnoreRaycastLayer) return c;
  return nullptr;
}

void ColliderPointerEvents::Tick(Phase phase) {
  if (phase != Phase::Messages) return;
  bool pressedThisFrame = false;
  if (pointer_.GetMouseButtonDown()) {
    // Uses the position of the press itself, as the pointer may have moved on since. A press over
    // nothing stores null and so replaces any earlier target.
    pressed_ = HitAt(pointer_.pressPosition());
    pressedThisFrame = true;
    if (Collider2D* c = pressed_.Get()) Send(*c, Msg::Down, sendScratch_);
  }
  // Resolved only after OnMouseDown has run, because that listener may have destroyed or disabled
  // the collider.
  Collider2D* target = pressed_.IsAlive() ? pressed_.Get() : nullptr;
  if (target != nullptr && !target->isActiveAndEnabled()) target = nullptr;  // left the world
  if (target == nullptr) {
    if (!pointer_.GetMouseButton()) pressed_.Reset();
    if (pointer_.GetMouseButtonUp()) pressed_.Reset();
    return;
  }
  // A press and release within one frame gives Down, Up and UpAsButton, with no Drag.
  if (pointer_.GetMouseButton() && !pressedThisFrame) Send(*target, Msg::Drag, sendScratch_);
  if (pointer_.GetMouseButtonUp()) {
    // Decided before OnMouseUp goes out, since that listener may move or destroy the collider and
    // change the answer.
    const bool over = HitAt(pointer_.mousePosition()) == target;
    Send(*target, Msg::Up, sendScratch_);
    if (over && pressed_.IsAlive()) Send(*target, Msg::UpAsButton, sendScratch_);
    pressed_.Reset();
  }
}

}  // namespace ls
