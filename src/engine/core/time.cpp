#include "engine/core/time.hpp"

#include <algorithm>

namespace ls {

Time::Time(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {}

void Time::BeginFrame() {
  const double now = clock_->Now();
  if (!started_) {
    started_ = true;
    lastReal_ = now;
    return;  // frame 0: every clock reads 0 and no delta has passed yet
  }
  double raw = now - lastReal_;
  lastReal_ = now;
  if (paused_) raw = 0.0;
  ++frame_;
  unscaledDelta_ = raw;
  unscaledTime_ += raw;
  // Only game time is capped: a real-time delay still ends on time after a long stall.
  delta_ = std::min(raw, static_cast<double>(maximumDeltaTime)) * static_cast<double>(timeScale_);
  time_ += delta_;
}

}  // namespace ls
