// A seeded headless run plays the same game whether its sounds were synthesized (the first start,
// an empty cache, the worker thread racing the game) or read from the disk cache (every later
// start): the traces of the two runs match line for line. The run covers the splash, the main
// panel and Level 1's play, where the tools' sounds start and stretch by their clips' lengths.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/clip_cache.hpp"
#include "playthrough.hpp"

namespace ls::app {
namespace {

TEST(ClipCacheRun, SynthesizedOrCachedSoundsGiveTheSamePlaythrough) {
  ls::testing::TempDir cache;
  testing::PlayOptions options;
  options.cacheDir = cache.path();
  options.frameLimit = 2400;
  const testing::Playthrough cold = testing::PlayLevel1(options);
  ASSERT_TRUE(std::filesystem::exists(clip_cache::PathFor(cache.path() + "/audio", "music")))
      << "the first run filled the cache";
  const testing::Playthrough warm = testing::PlayLevel1(options);
  size_t sounds = 0;
  for (const auto& line : warm.trace) sounds += line.value("ev", "") == "sfx" ? 1 : 0;
  EXPECT_GT(sounds, 0u) << "the run played sounds";
  testing::ExpectSameTrace(cold, warm);
}

}  // namespace
}  // namespace ls::app
