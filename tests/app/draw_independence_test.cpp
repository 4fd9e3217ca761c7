// A seeded headless run is the same playthrough whether its frames are drawn or not: the game
// state never depends on rendering. The app's systems, the service stand-ins, the real scenes and
// the built-in player play Level 1 twice with the same seed and the same pretended wall clock —
// once drawing every frame into the offscreen target, once drawing none — and the two traces must
// match line for line up to the win (the data dir, which differs per run, is masked).
// This held only once canvases were laid out by the update: the Main scene is built after the
// frame's Events layout, and its first draw used to fit the canvases, so the player's next read of
// the start button depended on whether that frame was drawn.
#include <gtest/gtest.h>

#include "playthrough.hpp"

// The font stack (fontconfig, under the UI's labels) keeps caches for the process's life, as in
// the app itself.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

namespace ls::app {
namespace {

using testing::ExpectSameTrace;
using testing::PlayLevel1;
using testing::Playthrough;

TEST(DrawIndependence, DrawingEveryFrameOrNoneIsTheSamePlaythrough) {
  testing::PlayOptions drawing;
  drawing.draw = true;
  const Playthrough bare = PlayLevel1(testing::PlayOptions());
  const Playthrough drawn = PlayLevel1(drawing);
  ASSERT_TRUE(bare.won) << "the undrawn run did not win Level 1 in " << bare.frames << " frames";
  ASSERT_TRUE(drawn.won) << "the drawn run did not win Level 1 in " << drawn.frames << " frames";
  EXPECT_EQ(bare.drawn, 0u);
  EXPECT_EQ(drawn.drawn, drawn.frames);
  ExpectSameTrace(bare, drawn);
}

}  // namespace
}  // namespace ls::app
