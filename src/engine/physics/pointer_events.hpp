// ColliderPointerEvents: the pointer's press, drag and release sent to the collider under it, as
// the engine's OnMouseDown / OnMouseDrag / OnMouseUp / OnMouseUpAsButton messages are.
//  - Press: the collider under the press point (the first of OverlapPointAll: lowest z, then the
//    oldest) is remembered; its object's PointerListener components get OnMouseDown.
//  - Every later frame while the press is held: OnMouseDrag on that same object (not in the
//    frame of the press), wherever the pointer now is.
//  - Release: OnMouseUp on that object, wherever the pointer is; then OnMouseUpAsButton too when
//    the release is over the same collider.
// A press that began elsewhere sends nothing. Colliders on layer 2 ("Ignore Raycast") are never
// hit. Like other messages, the calls reach disabled components too. A destroyed or deactivated
// target gets no further calls.
// It ticks in Phase::Messages, after the Pointer has read this frame's events in Phase::Events.
// `screenToWorld` maps pointer pixels to world units; the app points it at the main camera.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ls {

class Engine;
class Pointer;
class Physics2D;
class Collider2D;
class Component;

class PointerListener {
 public:
  virtual ~PointerListener() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
};

class ColliderPointerEvents final : public EngineSystem {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;

  ColliderPointerEvents(Engine& engine, Pointer& pointer, Physics2D& physics)
      : engine_(engine), pointer_(pointer), physics_(physics) {}
  // Needs the Pointer and Physics2D systems installed first.
  static ColliderPointerEvents& Install(Engine& engine);

  std::function<Vec2(Vec2 screen)> screenToWorld = [](Vec2 s) { return s; };

  void Tick(Phase phase) override;
  // The collider the current press began on (null when none).
  Collider2D* pressed() const { return pressed_.Get(); }

 private:
  Collider2D* HitAt(Vec2 screen);

  Engine& engine_;
  Pointer& pointer_;
  Physics2D& physics_;
  Handle<Collider2D> pressed_;
  std::vector<Component*> sendScratch_;  // the target's components while one message goes out
};

}  // namespace ls
