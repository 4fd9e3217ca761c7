// Finger: the built-in player's one finger on the screen. Actions are queued with the time they
// are due (unscaled seconds) and fed to the Pointer as raw events when due, so a tap is a press,
// about 0.1 s of holding, and a release, like a person's. A drag is driven frame by frame by
// whoever holds the finger down (MoveTo), so it can follow a moving target. Positions are
// logical-screen pixels with the origin at the bottom-left, kept inside the screen: a finger
// cannot leave the glass. Timing jitter comes from engine.random(), so a seeded run replays.
#pragma once

#include <deque>

#include "engine/core/math.hpp"

namespace ls {
class Engine;
class Pointer;
}  // namespace ls

namespace ls::autoplay {

class Finger {
 public:
  explicit Finger(Engine& engine) : engine_(engine) {}

  // Taps at `at` after `delay` seconds: press, hold for a human 0.08-0.14 s, release.
  void Tap(Vec2 at, double delay);
  // Puts the finger down at `at` after `delay` seconds and keeps it down.
  void Press(Vec2 at, double delay);
  // Moves the held finger now (fed in this frame's events).
  void MoveTo(Vec2 at);
  // Lifts the finger where it is after `delay` seconds.
  void Release(double delay);
  // Drops every queued action; a finger that is down is lifted at once.
  void Cancel();

  // Actions still queued.
  bool busy() const { return !queue_.empty(); }
  // Down now, or a press is queued without its release.
  bool down() const;
  // Down as far as the pointer knows (the press has been fed, its release not yet).
  bool held() const { return fedDown_; }
  Vec2 position() const { return position_; }
  int taps() const { return taps_; }

  // Feeds the actions that are due into the pointer. Call once per frame before the Pointer ticks.
  void Tick(Pointer& pointer);

  // Keeps a point on the logical screen.
  Vec2 Clamp(Vec2 p) const;

 private:
  struct Action {
    enum Kind { Down, Move, Up } kind;
    double at;
    Vec2 pos;
  };
  double Now() const;
  void Push(Action a);

  Engine& engine_;
  std::deque<Action> queue_;
  bool fedDown_ = false;  // the state the pointer has been given
  Vec2 position_{};
  int taps_ = 0;
};

}  // namespace ls::autoplay
