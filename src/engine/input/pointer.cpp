/*
 * Turns queued pointer events into flags that hold until the next Events tick. The Feed calls only
 * queue; Tick clears the old flags, replays the queue in order and empties it. An unblocked press
 * goes to both game and UI, and the UI may then claim it. PointerScript feeds the same queue from
 * timed steps, so its tick must run before the pointer's for them to count in the same frame.
 */
#include "engine/input/pointer.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace ls {

void Pointer::FeedMove(Vec2 screen) { queue_.push_back({Event::Move, screen}); }
void Pointer::FeedPress(Vec2 screen) { queue_.push_back({Event::Press, screen}); }
void Pointer::FeedRelease(Vec2 screen) { queue_.push_back({Event::Release, screen}); }

int Pointer::AddPressBlocker(std::function<bool(Vec2)> blocked) {
  blockers_.emplace_back(nextBlocker_, std::move(blocked));
  return nextBlocker_++;
}

void Pointer::RemovePressBlocker(int id) {
  std::erase_if(blockers_, [id](const auto& b) { return b.first == id; });
}

bool Pointer::Blocked(Vec2 at) const {
  for (const auto& [id, blocked] : blockers_)
    if (blocked && blocked(at)) return true;
  return false;
}

// Works only until the next Events tick clears uiDown_. A later release is kept from the game by
// uiTaken_; one already replayed after the press has its gameUp_ withdrawn here. A release that
// came before the press ended an earlier gesture, so it stays visible.
void Pointer::TakePressForUi() {
  if (!uiDown_) return;
  uiTaken_ = true;
  gameDown_ = false;
  if (releasedAfterPress_) gameUp_ = false;
}

void Pointer::Tick(Phase phase) {
  if (phase != Phase::Events) return;
  down_ = up_ = false;
  gameDown_ = gameUp_ = false;
  uiDown_ = uiUp_ = false;
  releasedAfterPress_ = false;
  for (const Event& e : queue_) {
    position_ = e.pos;
    switch (e.kind) {
      case Event::Move:
        break;
      case Event::Press:
        // A second press while held is ignored apart from its position, as is a release with
        // nothing held.
        if (!held_) {
          down_ = true;
          held_ = true;
          pressPosition_ = e.pos;
          releasedAfterPress_ = false;
          // Asked once, at the press: the whole gesture follows that answer.
          captured_ = Blocked(e.pos);
          uiTaken_ = false;
          if (!captured_) gameDown_ = uiDown_ = true;
        }
        break;
      case Event::Release:
        if (held_) {
          up_ = true;
          held_ = false;
          releasedAfterPress_ = down_;
          if (!captured_) {
            uiUp_ = true;
            if (!uiTaken_) gameUp_ = true;
          }
        }
        break;
    }
  }
  queue_.clear();
}

double PointerScript::Now() const { return engine_.time().unscaledTimeAsDouble(); }

void PointerScript::Add(Step s) {
  // Keep time order; equal times keep insertion order.
  auto it =
      std::upper_bound(steps_.begin(), steps_.end(), s.at, [](double t, const Step& x) { return t < x.at; });
  steps_.insert(it, s);
}

void PointerScript::Drag(double at, Vec2 a, Vec2 b, double seconds, double stepSeconds) {
  Press(at, a);
  const int n = std::max(1, static_cast<int>(seconds / stepSeconds));
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    Move(at + seconds * static_cast<double>(t), a + (b - a) * t);
  }
  Release(at + seconds, b);
}

void PointerScript::Tick(Phase phase) {
  if (phase != Phase::Events) return;
  const double now = Now();
  // The small tolerance lets a step run on its intended frame despite rounding in the summed time.
  // After a long frame, several due steps are fed in one tick.
  while (!steps_.empty() && steps_.front().at <= now + 1e-9) {
    // Copied, because pop_front destroys the element.
    const Step s = steps_.front();
    steps_.pop_front();
    switch (s.kind) {
      case Step::Move:
        pointer_.FeedMove(s.pos);
        break;
      case Step::Press:
        pointer_.FeedPress(s.pos);
        break;
      case Step::Release:
        pointer_.FeedRelease(s.pos);
        break;
    }
  }
}

}  // namespace ls
