/*
 * Simulates phone vibration behind the bridge, keeping state instead of driving a motor. A caller
 * reads the activity from the player class, asks it for the vibrator, builds an effect through the
 * static factories and passes that to the vibrator. The factories do the range checking, so
 * playback relies on the effects they return being well formed. Whether the motor is on is not
 * stored: it is worked out on demand from the current effect and its start time.
 */
#include "services/android/vibrator.hpp"

#include <cmath>

#include "engine/core/engine.hpp"

namespace ls::android {

namespace {

// Zero is refused here because a one-shot must be felt; createWaveform lets zero through itself,
// as a silent segment. -1 stands for the device's default strength.
bool ValidAmplitude(int32_t a) { return a == -1 || (a >= 1 && a <= 255); }

// Shares ownership of the one vibrator, so each lookup gives the same object and its counters and
// playback state carry over between calls.
class Activity : public JavaObject {
 public:
  explicit Activity(std::shared_ptr<Vibrator> v) : vibrator_(std::move(v)) {}
  std::string className() const override { return "com.liftshine.engine.GameActivity"; }
  JResult Call(const std::string& method, const JArgs& args) override {
    if (method != "getSystemService") return JResult::Unknown();
    // The size is tested first, so args[0] is not read from an empty list. An argument of another
    // type gives null and ends in the same throw.
    const auto* name = args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
    if (name == nullptr) return JResult::Throw("IllegalArgumentException: getSystemService(String)");
    JResult r;
    if (*name == "vibrator") r.value = JObject(vibrator_);
    return r;  // other services: null, as on a phone without them
  }

 private:
  std::shared_ptr<Vibrator> vibrator_;
};

class PlayerClass : public JavaClass {
 public:
  explicit PlayerClass(JObject activity) : activity_(std::move(activity)) {}
  JResult GetStatic(const std::string& field) override {
    if (field != "currentActivity") return JResult::Unknown();
    JResult r;
    r.value = activity_;
    return r;
  }

 private:
  JObject activity_;
};

class VibrationEffectClass : public JavaClass {
 public:
  // Unknown method names leave through the last branch, so the effect allocated up front is simply
  // dropped.
  JResult CallStatic(const std::string& method, const JArgs& args) override {
    auto e = std::make_shared<VibrationEffect>();
    if (method == "createOneShot") {
      // std::get_if matches the exact type: a duration passed as int32_t is refused, not widened
      // to int64_t.
      const auto* ms = args.size() == 2 ? std::get_if<int64_t>(&args[0]) : nullptr;
      const auto* amp = args.size() == 2 ? std::get_if<int32_t>(&args[1]) : nullptr;
      if (ms == nullptr || amp == nullptr)
        return JResult::Throw("IllegalArgumentException: createOneShot(long, int)");
      if (*ms <= 0) return JResult::Throw("IllegalArgumentException: timing must be positive");
      if (!ValidAmplitude(*amp))
        return JResult::Throw("IllegalArgumentException: amplitude must be 1..255 or -1");
      // A one-shot is stored as a waveform of one segment with repeat left at -1, so IsOnAt needs
      // no separate case for it.
      e->timings = {*ms};
      e->amplitudes = {*amp};
    } else if (method == "createWaveform") {
      const auto* t = args.size() == 3 ? std::get_if<std::vector<int64_t>>(&args[0]) : nullptr;
      const auto* a = args.size() == 3 ? std::get_if<std::vector<int32_t>>(&args[1]) : nullptr;
      const auto* rep = args.size() == 3 ? std::get_if<int32_t>(&args[2]) : nullptr;
      if (t == nullptr || a == nullptr || rep == nullptr)
        return JResult::Throw("IllegalArgumentException: createWaveform(long[], int[], int)");
      // IsOnAt indexes both arrays with one counter and reads the first timing without a check, so
      // equal, non-zero lengths are a precondition for playback.
      if (t->size() != a->size() || t->empty())
        return JResult::Throw(
            "IllegalArgumentException: timings and amplitudes must have the same non-zero length");
      // Single zero timings are allowed, as in {0, 200}, which starts buzzing at once; the sum
      // catches a pattern made of nothing but zeros.
      int64_t total = 0;
      for (size_t i = 0; i < t->size(); ++i) {
        if ((*t)[i] < 0) return JResult::Throw("IllegalArgumentException: negative timing");
        if ((*a)[i] != 0 && !ValidAmplitude((*a)[i]))
          return JResult::Throw("IllegalArgumentException: amplitude must be 0..255 or -1");
        total += (*t)[i];
      }
      if (total == 0) return JResult::Throw("IllegalArgumentException: the pattern lasts 0 ms");
      // -1 plays the pattern once; with three segments, 0 to 2 name the segment to loop back to.
      if (*rep < -1 || *rep >= static_cast<int32_t>(t->size()))
        return JResult::Throw("IllegalArgumentException: repeat index outside the pattern");
      e->timings = *t;
      e->amplitudes = *a;
      e->repeat = *rep;
    } else {
      return JResult::Unknown();
    }
    JResult r;
    r.value = JObject(e);
    return r;
  }
};

}  // namespace

JResult Vibrator::Call(const std::string& method, const JArgs& args) {
  if (method == "vibrate") {
    auto* e = args.size() == 1 ? AndroidBridge::As<VibrationEffect>(args[0]) : nullptr;
    if (e == nullptr) return JResult::Throw("NullPointerException: vibrate(VibrationEffect)");
    // The effect is copied, so a later change to the caller's object does not alter what plays. A
    // new call replaces the running effect and restarts its clock.
    current_ = *e;
    startedAt_ = engine_.time().unscaledTimeAsDouble();
    playing_ = true;
    ++vibrateCalls;
    return {};
  }
  if (method == "cancel") {
    playing_ = false;
    ++cancelCalls;
    return {};
  }
  return JResult::Unknown();
}

// Walks the segments, taking each length off the elapsed milliseconds until the remainder falls
// inside one. The comparison is strict, so with {100, 50} the moment 100 ms belongs to the second
// segment, and zero-length segments are skipped.
bool Vibrator::IsOnAt(double t) const {
  if (!playing_ || t < startedAt_) return false;
  double ms = (t - startedAt_) * 1000.0;
  const auto& tm = current_.timings;
  size_t i = 0;
  for (;;) {
    if (ms < static_cast<double>(tm[i])) return current_.amplitudes[i] != 0;
    ms -= static_cast<double>(tm[i]);
    if (++i == tm.size()) {
      if (current_.repeat < 0) return false;
      i = static_cast<size_t>(current_.repeat);
      // Whole loops are removed at once, so a long-running effect costs no more than a short one.
      // With {100, 50, 200}, repeat 1 and 700 ms elapsed, 350 remain after the first pass; the
      // loop lasts 250, leaving 100, which falls 50 ms into the last segment.
      int64_t loop = 0;
      for (size_t k = i; k < tm.size(); ++k) loop += tm[k];
      // A tail of zero length, such as {100, 0} with repeat 1, would make fmod return NaN, and the
      // walk would then never end.
      if (loop == 0) return false;
      ms = std::fmod(ms, static_cast<double>(loop));
    }
  }
}

std::shared_ptr<Vibrator> InstallVibration(AndroidBridge& bridge) {
  auto vib = std::make_shared<Vibrator>(bridge.engine());
  bridge.RegisterClass(kPlayerClass, std::make_unique<PlayerClass>(std::make_shared<Activity>(vib)));
  bridge.RegisterClass(kVibrationEffectClass, std::make_unique<VibrationEffectClass>());
  return vib;
}

}  // namespace ls::android
