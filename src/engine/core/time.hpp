// Time: the engine's clocks as the game reads them. Game time is scaled by timeScale and advances
// by at most maximumDeltaTime a frame (a long stall does not skip whole animations); unscaled time
// is the same clock without the scale; real time is the wall (or virtual) clock itself.
// All values are fixed at the start of a frame and stay the same for the whole frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace ls {

// Where frame time comes from: the wall clock for the window, a fixed 1/60 s step headless.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // seconds since the clock started
  virtual void FrameDone() {}
};

class RealClock final : public Clock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
  double Now() override { return now_; }
  void FrameDone() override { now_ += step_; }
  void Advance(double seconds) { now_ += seconds; }
  double step() const { return step_; }

 private:
  double step_;
  double now_ = 0.0;
};

class Time {
 public:
  explicit Time(std::unique_ptr<Clock> clock);

  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float deltaTime() const { return static_cast<float>(delta_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimeAsDouble() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float realtimeSinceStartup() const { return static_cast<float>(clock_->Now()); }
  uint64_t frameCount() const { return frame_; }
  float fixedDeltaTime = 0.02f;
  // Display settings the window loop honours: vSyncCount 0 = no vsync; targetFrameRate -1 = none.
  int vSyncCount = 1;
  int targetFrameRate = -1;
  float maximumDeltaTime = 0.3333333f;
  float timeScale() const { return timeScale_; }
  void set_timeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
  // Time spent with the app paused is not counted in unscaled time (as tweens expect).
  void set_paused(bool p) { paused_ = p; }
  bool paused() const { return paused_; }

  // The frame loop calls these two around each frame.
  void BeginFrame();
  void EndFrame() { clock_->FrameDone(); }
  Clock& clock() { return *clock_; }

 private:
  std::unique_ptr<Clock> clock_;
  double lastReal_ = 0.0;
  double time_ = 0.0;
  double delta_ = 0.0;
  double unscaledTime_ = 0.0;
  double unscaledDelta_ = 0.0;
  float timeScale_ = 1.0f;
  uint64_t frame_ = 0;
  bool started_ = false;
  bool paused_ = false;
};

}  // namespace ls
