// The SDL device backend, through SDL's dummy driver: a real audio thread pulls samples while the
// game thread queues commands, so this runs the cross-thread path (and ASan/TSan-style bugs in it).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_fixture.hpp"

namespace ls::test {
namespace {

TEST(AudioDevice, PlaysOnTheAudioThreadAndReportsTheEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine(std::make_unique<RealClock>());
  engine.log().set_stderrEnabled(false);
  AudioSystem& system = AudioSystem::Install(engine);
  if (!system.OpenDevice()) GTEST_SKIP() << "no SDL dummy audio driver here";
  auto& src = engine.CreateObject("speaker").AddComponent<AudioSource>();
  src.playOnAwake = false;
  src.set_clip(ConstantClip(0.3f, 0.2));
  engine.Frame();
  src.Play();
  const auto start = std::chrono::steady_clock::now();
  bool ended = false;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    engine.Frame();
    if (!src.isPlaying()) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(ended);
  EXPECT_GE(system.renderedFrames(), 9600u);  // at least the clip's length went through
  system.CloseDevice();
  EXPECT_FALSE(system.usingDevice());
}

}  // namespace
}  // namespace ls::test
