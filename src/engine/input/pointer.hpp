// Pointer: the primary pointer (mouse or first finger) as the game reads it each frame.
// Positions are in screen pixels of the logical screen, origin at the bottom-left (the engine
// convention the game code expects). A press and a release inside one frame are both reported:
// GetMouseButtonDown and GetMouseButtonUp are then true in the same frame, GetMouseButton false.
// Sources feed raw events (FeedPress/FeedMove/FeedRelease, from SDL or a script); the Events
// phase of each frame turns the queued events into this frame's state.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/math.hpp"

namespace ls {

class Engine;

class Pointer : public EngineSystem {
 public:
  explicit Pointer(Engine& engine) : engine_(engine) {}

  bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
  Vec2 mousePosition() const { return position_; }
  // Position at the moment of this frame's press (useful when press and move share a frame).
  Vec2 pressPosition() const { return pressPosition_; }

  // Raw events, applied at the next Events phase, in order.
  void FeedMove(Vec2 screen);
  void FeedPress(Vec2 screen);
  void FeedRelease(Vec2 screen);

  void Tick(Phase phase) override;

 private:
  struct Event {
    enum Kind { Move, Press, Release } kind;
    Vec2 pos;
  };
  Engine& engine_;
  std::vector<Event> queue_;
  bool down_ = false, up_ = false, held_ = false;
  Vec2 position_{};
  Vec2 pressPosition_{};
};

// A timed list of pointer actions played into a Pointer, for tests and the built-in player.
// Times are in unscaled seconds since the script started.
class PointerScript : public EngineSystem {
 public:
  struct Step {
    enum Kind { Move, Press, Release } kind;
    double at;
    Vec2 pos;
  };
  PointerScript(Engine& engine, Pointer& pointer) : engine_(engine), pointer_(pointer) {}

  void Press(double at, Vec2 p) { Add({Step::Press, at, p}); }
  void Move(double at, Vec2 p) { Add({Step::Move, at, p}); }
  void Release(double at, Vec2 p) { Add({Step::Release, at, p}); }
  // A straight drag from a to b over `seconds`, one move per `stepSeconds`.
  void Drag(double at, Vec2 a, Vec2 b, double seconds, double stepSeconds = 1.0 / 60.0);
  void Tap(double at, Vec2 p) {
    Press(at, p);
    Release(at, p);
  }
  bool Done() const { return steps_.empty(); }
  void Clear() { steps_.clear(); }
  // Feeds every step whose time has come; runs before the Pointer in the Events phase.
  void Tick(Phase phase) override;
  double Now() const;

 private:
  void Add(Step s);
  Engine& engine_;
  Pointer& pointer_;
  std::deque<Step> steps_;
};

}  // namespace ls
