// The simulated Android vibration classes: the engine's player class with its static field
// "currentActivity", the activity's "getSystemService"("vibrator"), the OS class
// "android.os.VibrationEffect" with "createOneShot"(long ms, int amplitude) and
// "createWaveform"(long[] timings, int[] amplitudes, int repeat), and the vibrator service with
// "vibrate"(effect) and "cancel"(). Arguments are checked as the OS checks them (an amplitude of
// 1..255 or -1, a repeat index inside the pattern, matching array lengths); a bad one throws
// IllegalArgumentException, which the bridge logs. The vibrator keeps what it plays, so tests
// and the trace can tell whether it is buzzing at a given moment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/android/android_bridge.hpp"

namespace ls::android {

inline constexpr const char* kPlayerClass = "com.liftshine.engine.GamePlayer";
inline constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";

class VibrationEffect : public JavaObject {
 public:
  std::string className() const override { return kVibrationEffectClass; }
  JResult Call(const std::string&, const JArgs&) override { return JResult::Unknown(); }
  std::vector<int64_t> timings;
  std::vector<int32_t> amplitudes;
  int repeat = -1;
};

class Vibrator : public JavaObject {
 public:
  explicit Vibrator(Engine& engine) : engine_(engine) {}
  std::string className() const override { return "android.os.SystemVibrator"; }
  JResult Call(const std::string& method, const JArgs& args) override;

  // Whether a motor segment is on at unscaled time `t` (seconds).
  bool IsOnAt(double t) const;
  bool active() const { return playing_; }
  const VibrationEffect& current() const { return current_; }
  int vibrateCalls = 0;
  int cancelCalls = 0;

 private:
  Engine& engine_;
  VibrationEffect current_;
  double startedAt_ = 0.0;
  bool playing_ = false;
};

// Registers the player class, the activity and VibrationEffect on the bridge; returns the one
// vibrator service the activity hands out.
std::shared_ptr<Vibrator> InstallVibration(AndroidBridge& bridge);

}  // namespace ls::android
