// Shared set-up for the audio tests: an engine on a virtual clock with an offline AudioSystem
// that records what it renders, one speaker object, and clips with known samples.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"

namespace ls::test {

// A clip that holds one value for `seconds`: the mixed output then shows exactly when it plays
// and at what gain.
inline AudioClipPtr ConstantClip(float value, double seconds, const char* name = "constant") {
  return MakeClip(name, 1, std::vector<float>(static_cast<size_t>(std::lround(seconds * 48000.0)), value));
}

// Left channel of a recording.
inline std::vector<float> Left(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i];
  return out;
}

// Frames that are not silent.
inline size_t Audible(const std::vector<float>& mono, float floor = 1e-6f) {
  size_t n = 0;
  for (float s : mono) n += std::fabs(s) > floor ? 1 : 0;
  return n;
}

class AudioTest : public ::testing::Test {
 protected:
  explicit AudioTest(double step = 1.0 / 60.0)
      : engine(std::make_unique<VirtualClock>(step)), system(AudioSystem::Install(engine)) {
    engine.log().set_stderrEnabled(false);
    system.set_recording(true);
    speaker = &engine.CreateObject("speaker").AddComponent<AudioSource>();
    speaker->playOnAwake = false;
    engine.Frame();  // frame 0: Start runs, no time passes
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  void RunSeconds(double s) { RunFrames(static_cast<int>(std::lround(s * 60.0))); }
  std::vector<float> Recorded() const { return Left(system.recorded()); }

  Engine engine;
  AudioSystem& system;
  AudioSource* speaker = nullptr;
};

}  // namespace ls::test
