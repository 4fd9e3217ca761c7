#include "engine/platform/run_report.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace ls {
namespace {

TEST(RunReport, FrameTimePercentilesAreNearestRank) {
  RunReport r;
  EXPECT_EQ(r.FrameTimes().p99, 0.0);
  // 1..100 ms in a shuffled order: the nearest-rank p50 is 50 ms, p90 90 ms, p99 99 ms.
  for (int i = 0; i < 100; ++i) r.AddFrameTime(static_cast<double>((i * 37) % 100 + 1) / 1000.0);
  const RunReport::Percentiles p = r.FrameTimes();
  EXPECT_NEAR(p.p50, 0.050, 1e-6);
  EXPECT_NEAR(p.p90, 0.090, 1e-6);
  EXPECT_NEAR(p.p99, 0.099, 1e-6);
  EXPECT_NEAR(p.max, 0.100, 1e-6);
  RunReport one;
  one.AddFrameTime(0.004);
  EXPECT_NEAR(one.FrameTimes().p50, 0.004, 1e-9);
  EXPECT_NEAR(one.FrameTimes().p99, 0.004, 1e-9);
}

// Frame times are counted per microsecond up to 100 ms and per 0.1 ms up to 10 s, so a run of
// millions of frames costs a fixed amount; longer frames are kept as they are.
TEST(RunReport, FrameTimePercentilesHoldAcrossEveryRange) {
  RunReport r;
  for (int i = 0; i < 1000; ++i) r.AddFrameTime(0.0021234);  // rounded to the microsecond
  for (int i = 0; i < 10; ++i) r.AddFrameTime(0.15003);      // a scene change: the 0.1 ms bin
  r.AddFrameTime(12.5);                                      // a stall, kept as it is
  r.AddFrameTime(-1.0);                                      // a clock step back counts as 0
  const RunReport::Percentiles p = r.FrameTimes();
  EXPECT_NEAR(p.p50, 0.002123, 1e-12);
  EXPECT_NEAR(p.p90, 0.002123, 1e-12);
  // 1,012 frames: rank 1,002 is the seventh of the ten scene changes.
  EXPECT_NEAR(p.p99, 0.15005, 1e-9);
  EXPECT_DOUBLE_EQ(p.max, 12.5);
  RunReport stalls;
  for (double s : {20.0, 11.0, 30.0}) stalls.AddFrameTime(s);
  EXPECT_NEAR(stalls.FrameTimes().p50, 20.0, 1e-6);
}

TEST(RunReport, JsonHoldsLevelsAdvertsAndRecord) {
  RunReport r;
  r.AddLevel({1, 1, true, 42.5, 2550});
  r.AddLevel({10, 4, false, 3.0, 180});
  r.AddAdvert("interstitial", "shown");
  r.AddAdvert("interstitial", "shown");
  r.AddAdvert("interstitial", "load_failed");
  r.AddAdvert("rewarded", "rewarded", 3);
  r.AddFrameTime(0.002);
  r.SetExitCode(1);
  EXPECT_EQ(r.AdvertCount("interstitial", "shown"), 2);
  EXPECT_EQ(r.AdvertCount("banner", "shown"), 0);
  const nlohmann::json record = {{"currentLevel", 2}, {"money", 50}};
  const nlohmann::json j = r.ToJson(600, 10.0, 0.25, record);
  EXPECT_EQ(j["frames"], 600);
  EXPECT_EQ(j["seconds"], 10.0);
  EXPECT_EQ(j["final_record"], record);
  ASSERT_EQ(j["levels"].size(), 2u);
  EXPECT_EQ(j["levels"][0],
            nlohmann::json::parse(R"({"number":1,"authored_level":1,"won":true,"seconds":42.5,"frames":2550,
                                 "worst_frame_ms":0.0,"worst_frame_cpu_ms":null})"));
  EXPECT_EQ(j["levels"][1]["won"], false);
  EXPECT_EQ(j["adverts"], nlohmann::json::parse(
                              R"({"interstitial":{"shown":2,"load_failed":1},"rewarded":{"rewarded":3}})"));
  EXPECT_EQ(j["frame_time_ms"]["p50"], 2.0);
  EXPECT_EQ(j["exit_code"], 1);
  // An empty run still has every member, with empty lists.
  const nlohmann::json empty = RunReport().ToJson(0, 0.0, 0.0, nullptr);
  EXPECT_TRUE(empty["levels"].is_array() && empty["levels"].empty());
  EXPECT_TRUE(empty["adverts"].is_object() && empty["adverts"].empty());
  EXPECT_TRUE(empty["final_record"].is_null());
}

TEST(RunReport, LevelsComeFromTheLevelTraceEvents) {
  Engine engine;
  RunReport r;
  r.ListenTo(engine.trace());
  auto line = [](const char* action, double t, int frame, nlohmann::json more = nlohmann::json::object()) {
    more["ev"] = "level";
    more["action"] = action;
    more["t"] = t;
    more["frame"] = frame;
    return more;
  };
  r.OnLevelEvent(line("created", 1.0, 60, {{"number", 1}, {"authored", 1}}));
  r.OnLevelEvent(line("won", 5.0, 300));
  r.OnLevelEvent(line("destroyed", 7.0, 420));  // the win panel's time does not count
  r.OnLevelEvent(line("created", 8.0, 480, {{"number", 2}, {"authored", 2}}));
  r.OnLevelEvent(line("destroyed", 9.5, 570));  // left through the level-selection popup
  r.OnLevelEvent(nlohmann::json{{"ev", "panel"}, {"action", "won"}});  // not a level line
  // Through the trace, as the game emits it: the engine's time is frame 0, t 0.
  engine.trace().Event("level", {{"action", "created"}, {"number", 10}, {"authored", 4}});
  r.FinishRun(3.0, 180);  // the run ended mid-level
  ASSERT_EQ(r.levels().size(), 3u);
  const auto& a = r.levels()[0];
  EXPECT_EQ(a.number, 1);
  EXPECT_TRUE(a.won);
  EXPECT_DOUBLE_EQ(a.seconds, 4.0);
  EXPECT_EQ(a.frames, 240u);
  const auto& b = r.levels()[1];
  EXPECT_EQ(b.authoredLevel, 2);
  EXPECT_FALSE(b.won);
  EXPECT_DOUBLE_EQ(b.seconds, 1.5);
  EXPECT_EQ(b.frames, 90u);
  const auto& c = r.levels()[2];
  EXPECT_EQ(c.number, 10);
  EXPECT_EQ(c.authoredLevel, 4);
  EXPECT_FALSE(c.won);
  EXPECT_DOUBLE_EQ(c.seconds, 3.0);
  EXPECT_EQ(c.frames, 180u);
}

// Hitches are found by frame: each level keeps its longest frame (wall and game-thread CPU) from
// its creation to its destruction, the run its ten slowest frames numbered as the trace numbers
// them, and a CPU time that was not measured is written as null.
TEST(RunReport, LevelsAndTheRunKeepTheirSlowestFrames) {
  RunReport r;
  auto level = [&r](const char* action, int frame) {
    r.OnLevelEvent(
        {{"ev", "level"}, {"action", action}, {"t", frame / 60.0}, {"frame", frame}, {"number", 1}});
  };
  r.AddFrameTime(0.150, 0.140);  // frame 0: the start, before any level
  for (int i = 1; i < 20; ++i) r.AddFrameTime(0.001 * i, 0.0005 * i);
  level("created", 20);
  r.AddFrameTime(0.030, 0.012);  // frame 20: the level's own build
  r.AddFrameTime(0.002, 0.001);
  level("won", 21);
  r.AddFrameTime(0.050, 0.004);  // frame 22: the win panel, still this level's
  level("destroyed", 22);
  r.AddFrameTime(0.300);  // frame 23: no CPU time measured, between levels
  ASSERT_EQ(r.levels().size(), 1u);
  EXPECT_DOUBLE_EQ(r.levels()[0].worstFrame, 0.050);
  EXPECT_DOUBLE_EQ(r.levels()[0].worstFrameCpu, 0.012);
  EXPECT_DOUBLE_EQ(r.worstFrameCpu(), 0.140);
  // Frames 0-19 and 23 ran with no level open.
  EXPECT_DOUBLE_EQ(r.worstOutsideLevels(), 0.300);
  EXPECT_DOUBLE_EQ(r.worstOutsideLevelsCpu(), 0.140);
  const auto& slow = r.slowestFrames();
  ASSERT_EQ(slow.size(), RunReport::kSlowestKept);
  EXPECT_EQ(slow[0].frame, 23u);
  EXPECT_LT(slow[0].cpuSeconds, 0.0);
  EXPECT_EQ(slow[1].frame, 0u);
  EXPECT_EQ(slow[2].frame, 22u);
  EXPECT_EQ(slow[3].frame, 20u);
  EXPECT_EQ(slow[4].frame, 19u);
  for (size_t i = 1; i < slow.size(); ++i) EXPECT_GE(slow[i - 1].seconds, slow[i].seconds);
  const nlohmann::json j = r.ToJson(24, 0.4, 0.6, nullptr);
  EXPECT_EQ(j["levels"][0]["worst_frame_ms"], 50.0);
  EXPECT_EQ(j["levels"][0]["worst_frame_cpu_ms"], 12.0);
  EXPECT_EQ(j["frame_cpu_ms"]["max"], 140.0);
  EXPECT_EQ(j["outside_levels"],
            nlohmann::json::parse(R"({"worst_frame_ms":300.0,"worst_frame_cpu_ms":140.0})"));
  EXPECT_EQ(j["slowest_frames"][0], nlohmann::json::parse(R"({"frame":23,"ms":300.0,"cpu_ms":null})"));
  EXPECT_EQ(j["slowest_frames"].size(), RunReport::kSlowestKept);
  EXPECT_TRUE(RunReport().ToJson(0, 0, 0, nullptr)["frame_cpu_ms"]["max"].is_null());
}

TEST(RunReport, AdvertsAreCountedFromTheAdTraceEvents) {
  Engine engine;
  RunReport r;
  r.ListenTo(engine.trace());
  engine.trace().Event("ad", {{"op", "initialize"}});  // no format: not an advert
  engine.trace().Event("ad", {{"op", "load"}, {"format", "interstitial"}, {"unit", "u1"}});
  engine.trace().Event("ad", {{"op", "loaded"}, {"format", "interstitial"}, {"unit", "u1"}});
  engine.trace().Event("ad", {{"op", "show"}, {"format", "interstitial"}, {"unit", "u1"}});
  engine.trace().Event("ad", {{"op", "load_failed"}, {"format", "rewarded"}, {"unit", "u2"}});
  engine.trace().Event("ad", {{"op", "load_failed"}, {"format", "rewarded"}, {"unit", "u2"}});
  const auto j = r.ToJson(1, 0.0, 0.0, nullptr);
  EXPECT_EQ(j["adverts"],
            nlohmann::json::parse(
                R"({"interstitial":{"load":1,"loaded":1,"show":1},"rewarded":{"load_failed":2}})"));
}

TEST(RunReport, StopsListeningWhenDestroyed) {
  Engine engine;
  {
    RunReport r;
    r.ListenTo(engine.trace());
  }
  // Would touch the destroyed report if its listener were still registered (ASan).
  engine.trace().Event("level", {{"action", "created"}, {"number", 1}});
  EXPECT_FALSE(engine.trace().enabled());
}

}  // namespace
}  // namespace ls
