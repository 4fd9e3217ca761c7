// A small world for tween tests: one engine on a virtual clock of 0.25 s a frame (exact in float),
// the tween manager in its phase, and one object to move.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/tween/tweens.hpp"

namespace ls::test {

struct TweenWorld : ::testing::Test {
  static constexpr double kStep = 0.25;
  Engine e{std::make_unique<VirtualClock>(kStep)};
  TweenManager& m = e.AddSystem(std::make_unique<TweenManager>(e), {Phase::Tweens});
  GameObject& go = e.CreateObject("box");
  Transform& tr = go.transform();

  // Frame 0 carries no time; after it every frame advances 0.25 s.
  TweenWorld() { e.Frame(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.Frame();
  }
  // One frame of `seconds` (the game-time cap is lifted so big steps are not clipped).
  void BigFrame(double seconds) {
    e.time().maximumDeltaTime = 100.0f;
    static_cast<VirtualClock&>(e.time().clock()).Advance(seconds - kStep);
    e.Frame();
  }
  // A linear float tween of `value` owned by the test object.
  Tweener<float>& Value(float& value, float end, float duration) {
    return Tweens::To<float>(
               e, &go, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

}  // namespace ls::test
