// Mixer cost: one engine frame of sound (800 frames at 60 fps) with N voices, at pitch 1 (the
// common case) and at a fractional pitch (every sample interpolated between two). Also the cost of
// synthesizing the heaviest clip, the music loop, which the game makes once at start-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/synth/synth_library.hpp"

namespace {

void MixFrame(benchmark::State& state, float pitch) {
  ls::Mixer mixer;
  auto clip = ls::SynthLibrary::Make("water");
  ls::AudioCommand src;
  src.kind = ls::AudioCommand::Kind::SetSource;
  src.source = 1;
  src.params.pitch = pitch;
  mixer.Apply(src);
  const auto voices = static_cast<uint32_t>(state.range(0));
  for (uint32_t v = 1; v <= voices; ++v) {
    ls::AudioCommand play;
    play.kind = ls::AudioCommand::Kind::Play;
    play.source = 1;
    play.voice = v;
    play.clip = clip.get();
    play.loop = true;
    play.gain = 0.1f;
    mixer.Apply(play);
  }
  std::vector<float> out(800 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 800);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 800 * state.range(0));
}

void BM_MixFramePitch1(benchmark::State& state) { MixFrame(state, 1.0f); }
void BM_MixFramePitchFractional(benchmark::State& state) { MixFrame(state, 0.73f); }
BENCHMARK(BM_MixFramePitch1)->Arg(1)->Arg(8)->Arg(32);
BENCHMARK(BM_MixFramePitchFractional)->Arg(1)->Arg(8)->Arg(32);

void BM_SynthMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ls::SynthLibrary::Make("music"));
}
BENCHMARK(BM_SynthMusic)->Unit(benchmark::kMillisecond);

// Every effect clip but the music: what a scene that names them all costs to build.
void BM_SynthAllEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& info : ls::SynthLibrary::All())
      if (std::string(info.name) != "music") benchmark::DoNotOptimize(ls::SynthLibrary::Make(info.name));
}
BENCHMARK(BM_SynthAllEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
