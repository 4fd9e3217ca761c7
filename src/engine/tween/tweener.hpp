// Tweener<V>: a tween of one value of type V (float, Vec2, Vec3 or Color) from the value its getter
// reads at startup to an end value, written through its setter on every tick. The getter and setter
// are plain closures; the owner and target Handles (checked before every call) guard what they
// touch, so a closure may hold a raw pointer to the target component (see tweens.hpp for the
// shortcut recipe). Rotation tweens (DORotate) are Tweener<Vec3> with a rotate mode.
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace ls {

enum class RotateMode : uint8_t {
  Fast,           // end angles taken modulo 360, then the shortest way per axis (|change| <= 180)
  FastBeyond360,  // change = end - start as given: -360 from 0 is one full turn
};

namespace detail {
inline float Mix(float a, float change, float f) { return a + change * f; }
inline Vec2 Mix(Vec2 a, Vec2 change, float f) { return a + change * f; }
inline Vec3 Mix(Vec3 a, Vec3 change, float f) { return a + change * f; }
inline Color Mix(Color a, Color c, float f) {
  return {a.r + c.r * f, a.g + c.g * f, a.b + c.b * f, a.a + c.a * f};
}
inline float Diff(float a, float b) { return a - b; }
inline Vec2 Diff(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Diff(Vec3 a, Vec3 b) { return a - b; }
inline Color Diff(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

// Fast rotation: each end angle modulo 360 (sign kept, like a C remainder), then the shortest way.
inline float ShortestAngleChange(float start, float end) {
  const float change = std::fmod(end, 360.0f) - start;
  const float mag = std::fabs(change);
  if (mag > 180.0f) return change > 0.0f ? -(360.0f - mag) : 360.0f - mag;
  return change;
}
// Rotations are stored the way the engine reports them, 0..360.
inline float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0.0f) r += 360.0f;
  return r == 360.0f ? 0.0f : r;
}
}  // namespace detail

// Tweener<V> holds the values and the timing; how the value is read and written lives in the
// class that Tweens::To makes (detail::TweenerWith below), so a shortcut's getter and setter are
// called directly, inlined into its Apply, instead of through two std::function hops.
template <class V>
class Tweener : public TweenBuilder<Tweener<V>> {
 public:
  using Getter = std::function<V()>;
  using Setter = std::function<void(V)>;

  // The end value is an offset from the start value (read at startup).
  Tweener& SetRelative(bool relative = true) {
    if (!this->startupDone_) relative_ = relative;
    return *this;
  }
  // Rotation mode for Euler-angle tweens (Vec3 only); the shortcuts set it.
  Tweener& SetRotateMode(RotateMode mode) {
    static_assert(std::is_same_v<V, Vec3>, "SetRotateMode: rotations are Vec3 tweens");
    rotate_ = mode;
    isRotation_ = true;
    return *this;
  }

  V startValue() const { return start_; }
  V endValue() const { return end_; }

 protected:
  Tweener(TweenManager& m, const char* kind, Handle<Object> owner, Handle<Object> target, V end,
          float duration)
      : TweenBuilder<Tweener<V>>(m, kind, duration), end_(end) {
    this->owner_ = owner;
    this->target_ = target;
  }

  // Startup with the value the getter read.
  void Begin(V start) {
    start_ = start;
    if (relative_) end_ = detail::Mix(start_, end_, 1.0f);
    change_ = detail::Diff(end_, start_);
    if constexpr (std::is_same_v<V, Vec3>) {
      if (isRotation_ && rotate_ == RotateMode::Fast && !relative_) {
        change_ = {detail::ShortestAngleChange(start_.x, end_.x),
                   detail::ShortestAngleChange(start_.y, end_.y),
                   detail::ShortestAngleChange(start_.z, end_.z)};
        end_ = start_ + change_;
      }
    }
  }

  // The value at the playhead (mirrored when useInverse).
  V ValueNow(bool useInverse) const {
    const float d = this->duration_;
    const float at = useInverse ? d - this->position_ : this->position_;
    const float f = d > 0.0f ? this->EaseAt(at / d) : 1.0f;
    V base = start_;
    V end = end_;
    if (this->loopType_ == LoopType::Incremental && this->parent_ == nullptr) {
      // Each finished cycle moves the whole range on by one change.
      const int steps = this->complete_ ? this->completedLoops_ - 1 : this->completedLoops_;
      base = detail::Mix(start_, change_, static_cast<float>(steps));
      end = detail::Mix(base, change_, 1.0f);
    }
    V v = f == 1.0f ? end : detail::Mix(base, change_, f);
    if constexpr (std::is_same_v<V, Vec3>) {
      if (isRotation_) v = {detail::Wrap360(v.x), detail::Wrap360(v.y), detail::Wrap360(v.z)};
    }
    return v;
  }

 private:
  V start_{};
  V end_{};
  V change_{};
  bool relative_ = false;
  bool isRotation_ = false;
  RotateMode rotate_ = RotateMode::Fast;
};

namespace detail {

// The tweener Tweens::To makes: Get is `V()` and Set `void(V)`, a shortcut's lambdas or the
// std::functions of a closure tween. Made by TweenManager::Create.
template <class V, class Get, class Set>
class TweenerWith final : public Tweener<V> {
 public:
  TweenerWith(TweenManager& m, const char* kind, Handle<Object> owner, Handle<Object> target, Get get,
              Set set, V end, float duration)
      : Tweener<V>(m, kind, owner, target, end, duration), get_(std::move(get)), set_(std::move(set)) {}

 protected:
  bool Startup() override {
    if (this->Expired()) {
      this->LogExpired();
      return false;
    }
    this->Begin(static_cast<V>(get_()));
    return true;
  }

  bool Apply(float, int, int, bool useInverse, UpdateMode) override {
    if (this->ExpiredNow()) {
      this->LogExpired();
      return true;
    }
    set_(this->ValueNow(useInverse));
    return false;
  }

 private:
  Get get_;
  Set set_;
};

}  // namespace detail

}  // namespace ls
