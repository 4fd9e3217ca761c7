/*
 * Keeps a time-sorted queue of finger actions and plays the due ones into the Pointer. Tap, Press,
 * MoveTo, Release and Cancel only queue; nothing reaches the pointer until Tick runs. fedDown_ and
 * position_ record what has been fed, while down() also counts what is still queued.
 */
#include "autoplay/finger.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/platform/screen.hpp"

namespace ls::autoplay {

double Finger::Now() const { return engine_.time().unscaledTimeAsDouble(); }

void Finger::Push(Action a) {
  // Time order; equal times keep the order they were asked in.
  auto it = std::upper_bound(queue_.begin(), queue_.end(), a.at,
                             [](double t, const Action& x) { return t < x.at; });
  queue_.insert(it, a);
}

Vec2 Finger::Clamp(Vec2 p) const {
  const Screen* s = engine_.GetSystem<Screen>();
  // 1080 by 1920 is used when there is no Screen system. The last pixel is size minus one: x =
  // 1200 becomes 1079.
  const float w = s != nullptr ? static_cast<float>(s->width) : 1080.0f;
  const float h = s != nullptr ? static_cast<float>(s->height) : 1920.0f;
  return {std::clamp(p.x, 0.0f, w - 1.0f), std::clamp(p.y, 0.0f, h - 1.0f)};
}

bool Finger::down() const {
  bool d = fedDown_;
  for (const Action& a : queue_) {
    if (a.kind == Action::Down) d = true;
    if (a.kind == Action::Up) d = false;
  }
  return d;
}

void Finger::Tap(Vec2 at, double delay) {
  const double t = Now() + std::max(0.0, delay);
  const double hold = 0.08 + 0.06 * static_cast<double>(engine_.random().value());
  at = Clamp(at);
  Push({Action::Down, t, at});
  Push({Action::Up, t + hold, at});
  ++taps_;
}

void Finger::Press(Vec2 at, double delay) { Push({Action::Down, Now() + std::max(0.0, delay), Clamp(at)}); }

void Finger::MoveTo(Vec2 at) { Push({Action::Move, Now(), Clamp(at)}); }

void Finger::Release(double delay) {
  // The latest queued action decides where the lift happens; with an empty queue it is the last
  // fed position.
  const Vec2 at = queue_.empty() ? position_ : queue_.back().pos;
  Push({Action::Up, Now() + std::max(0.0, delay), at});
}

void Finger::Cancel() {
  queue_.clear();
  // A press already fed needs its Up, or the pointer would stay pressed; the Up goes out on the
  // next Tick.
  if (fedDown_) Push({Action::Up, Now(), position_});
}

void Finger::Tick(Pointer& pointer) {
  const double now = Now();
  // One call can feed several actions: after a long frame a tap's Down and Up both go out, in
  // order.
  while (!queue_.empty() && queue_.front().at <= now + 1e-9) {
    const Action a = queue_.front();
    queue_.pop_front();
    position_ = a.pos;
    if (a.kind == Action::Down) fedDown_ = true;
    if (a.kind == Action::Up) fedDown_ = false;
    switch (a.kind) {
      case Action::Down:
        pointer.FeedPress(a.pos);
        break;
      case Action::Move:
        pointer.FeedMove(a.pos);
        break;
      case Action::Up:
        pointer.FeedRelease(a.pos);
        break;
    }
  }
}

}  // namespace ls::autoplay
