// Pointer: the primary pointer (mouse or first finger) as the game reads it each frame.
// Positions are in screen pixels of the logical screen, origin at the bottom-left (the engine
// convention the game code expects). A press and a release inside one frame are both reported:
// GetMouseButtonDown and GetMouseButtonUp are then true in the same frame, GetMouseButton false.
// Sources feed raw events (FeedPress/FeedMove/FeedRelease, from SDL or a script); the Events
// phase of each frame turns the queued events into this frame's state.
// Press blockers: layers drawn above the game (adverts, dialogs) add a test "does a press here
// land on me?". A press that starts where a blocker says yes belongs to that layer for its whole
// gesture: GetMouseButtonDown/Up/GetMouseButton stay false for it, so the UI and the game never
// see it, while the layer itself reads the GetRaw… accessors. As on a touch screen, a gesture
// belongs to whoever got its press: one that began on the game ends on the game.
// Below the blockers, the UI: a press the blockers left that lands on a UI button or an open
// popup is taken by the UI system (TakePressForUi, in its Events tick, right after the Pointer's):
// from then to its release the game's view leaves it out as well, so the levels' pointer routing
// and the draggable pieces never see a tap on the top bar or a press on a popup. The UI itself
// reads the GetUi… accessors (every gesture the blockers left). Three owners, one per gesture:
// blocker, UI, game, decided at the press.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/engine_system.hpp"
#include "engine/core/math.hpp"

namespace ls {

class Engine;

class Pointer : public EngineSystem {
 public:
  explicit Pointer(Engine& engine) : engine_(engine) {}

  // The game's view: presses a blocker or the UI took are left out.
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && gameDown_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && gameUp_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_ && !captured_ && !uiTaken_; }
  // The UI's view: every press a blocker did not take (the UI's own and the game's).
  bool GetUiButtonDown() const { return uiDown_; }
  bool GetUiButtonUp() const { return uiUp_; }
  bool GetUiButton() const { return held_ && !captured_; }
  // The UI takes the gesture whose press came this frame: the game's view drops this press and
  // everything after it up to its release (a release of an earlier gesture in the same frame still
  // reaches the game). Nothing happens without such a press.
  void TakePressForUi();
  // True from a press the UI took until the next press (so also on its release frame).
  bool pressTakenByUi() const { return uiTaken_; }
  // Every press, blocked or not: for the layers that sit above the game.
  bool GetRawMouseButtonDown() const { return down_; }
  bool GetRawMouseButtonUp() const { return up_; }
  bool GetRawMouseButton() const { return held_; }
  // True from a press a blocker took until the next press (so also on its release frame).
  bool pressCaptured() const { return captured_; }

  // `blocked(screenPoint)` is asked at every press. Returns an id for RemovePressBlocker.
  int AddPressBlocker(std::function<bool(Vec2)> blocked);
  void RemovePressBlocker(int id);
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
  bool Blocked(Vec2 at) const;
  std::vector<Event> queue_;
  bool down_ = false, up_ = false, held_ = false;
  bool gameDown_ = false, gameUp_ = false;
  bool uiDown_ = false, uiUp_ = false;
  bool captured_ = false;            // the current (or last) gesture began on a blocker
  bool uiTaken_ = false;             // the current (or last) gesture was taken by the UI
  bool releasedAfterPress_ = false;  // this frame's release ended this frame's press (a tap)
  std::vector<std::pair<int, std::function<bool(Vec2)>>> blockers_;
  int nextBlocker_ = 1;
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
