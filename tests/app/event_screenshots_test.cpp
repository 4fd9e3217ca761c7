/*
 * Checks that trace events can trigger screenshots, first by matching events against parsed
 * triggers alone, then by running an engine that renders offscreen. In the second part a test
 * sends events to the engine's trace, a match requests a shot for now or after its delay, and
 * later Frame() calls let the render system write the PNG. Delays are measured in frames, 30 for
 * half a second. Finish() comes last and turns unmatched triggers and shots still waiting into
 * warnings.
 */
#include "app/event_screenshots.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "support/temp_dir.hpp"

namespace ls::app {
namespace {

namespace fs = std::filesystem;

// Bad text fails the test with the parser's reason but still returns, so callers that index the
// result must pass text that parses.
std::vector<ScreenshotTrigger> Triggers(const std::string& text) {
  std::vector<ScreenshotTrigger> t;
  std::string why;
  EXPECT_TRUE(ParseScreenshotTriggers(text, &t, &why)) << why;
  return t;
}

TEST(EventScreenshots, TriggersMatchKindAndFieldsByTheirJsonText) {
  // Commas separate triggers and colons add fields that must all match. The last trigger names
  // only a kind, so it takes an "ad" event whatever its fields.
  const auto t = Triggers("panel:name=WinPanel:action=show,level:number=2,ad:ok=true,ad");
  const struct {
    nlohmann::json event;
    // Expected results in the order of the triggers above, t[0] to t[3].
    bool win, level2, ok, anyAd;
  } cases[] = {
      {{{"ev", "panel"}, {"name", "WinPanel"}, {"action", "show"}}, true, false, false, false},
      {{{"ev", "panel"}, {"name", "WinPanel"}, {"action", "hide"}}, false, false, false, false},
      {{{"ev", "panel"}, {"name", "WinPanel"}}, false, false, false, false},  // a field missing
      {{{"ev", "panels"}, {"name", "WinPanel"}, {"action", "show"}}, false, false, false, false},
      {{{"ev", "level"}, {"number", 2}}, false, true, false, false},
      {{{"ev", "level"}, {"number", 2.0}}, false, true, false, false},  // numbers also by value
      {{{"ev", "level"}, {"number", "2"}}, false, true, false, false},
      {{{"ev", "level"}, {"number", 12}}, false, false, false, false},
      {{{"ev", "ad"}, {"ok", true}}, false, false, true, true},
      {{{"ev", "ad"}, {"ok", "yes"}}, false, false, false, true},
  };
  for (const auto& c : cases) {
    // All rows share the checks below, so the event's text is what tells which row failed.
    SCOPED_TRACE(c.event.dump());
    EXPECT_EQ(TriggerMatches(t[0], c.event), c.win);
    EXPECT_EQ(TriggerMatches(t[1], c.event), c.level2);
    EXPECT_EQ(TriggerMatches(t[2], c.event), c.ok);
    EXPECT_EQ(TriggerMatches(t[3], c.event), c.anyAd);
  }
}

// `render` and `shots` point to systems the engine owns. `dir` is declared before `engine`, so the
// folder outlives the systems that write into it.
struct Fixture {
  ls::testing::TempDir dir;
  Engine engine;
  RenderSystem* render = nullptr;
  EventScreenshots* shots = nullptr;
  std::vector<std::string> warnings;
  explicit Fixture(const std::string& triggers) {
    engine.log().set_stderrEnabled(false);
    engine.log().AddSink([this](LogLevel level, std::string_view msg) {
      if (level == LogLevel::Warning) warnings.emplace_back(msg);
    });
    std::string why;
    auto backend = OffscreenBackend::Create(64, 64, &why);
    // Throws because a constructor cannot use ASSERT; the test then fails with the backend's
    // reason.
    if (!backend) throw std::runtime_error(why);
    render = &engine.AddSystem(std::make_unique<RenderSystem>(engine, std::move(backend)),
                               {Phase::Render, Phase::Present});
    shots = &engine.AddSystem(std::make_unique<EventScreenshots>(engine, dir.path(), Triggers(triggers)),
                              {Phase::Animation});
  }
  bool Exists(const std::string& name) const { return fs::exists(fs::path(dir.path()) / name); }
};

TEST(EventScreenshots, EachMatchWritesTheFrameOfItsMomentOrOfItsDelay) {
  Fixture f("win=panel:name=WinPanel+0.5,scene");
  f.engine.Frame();
  f.engine.trace().Event("panel", {{"name", "WinPanel"}, {"action", "show"}});
  f.engine.trace().Event("scene", {{"name", "Game"}});
  f.engine.Frame();  // the scene's shot is taken at the end of this frame
  EXPECT_TRUE(f.Exists("scene.png"));
  EXPECT_FALSE(f.Exists("win.png"));
  // With the frame above, 26 frames have passed since the panel event; the six more below make 32,
  // so the two checks bracket the 30 frames of the delay.
  for (int i = 0; i < 25; ++i) f.engine.Frame();
  EXPECT_FALSE(f.Exists("win.png")) << "too early: 0.5 s are 30 frames";
  for (int i = 0; i < 6; ++i) f.engine.Frame();
  EXPECT_TRUE(f.Exists("win.png"));
  f.engine.trace().Event("scene", {{"name", "Game"}});
  f.engine.Frame();
  EXPECT_TRUE(f.Exists("scene_2.png")) << "a second match gets a numbered name";
  // The scene, the delayed panel and the second scene: a request stays in the list after its file
  // is written.
  EXPECT_EQ(f.shots->requested().size(), 3u);
  EXPECT_EQ(f.render->screenshotsWritten(), 3);
  f.shots->Finish();
  EXPECT_TRUE(f.warnings.empty());
}

TEST(EventScreenshots, FinishWarnsOfTriggersThatNeverMatchedAndShotsStillWaiting) {
  // No event here has the kind "scnee", and "late" would need ten seconds where only one frame
  // runs.
  Fixture f("splash=scnee,late=scene+10");
  f.engine.trace().Event("scene", {{"name", "Game"}});
  f.engine.Frame();
  f.shots->Finish();
  ASSERT_EQ(f.warnings.size(), 2u);
  EXPECT_NE(f.warnings[0].find("'scnee'"), std::string::npos) << f.warnings[0];
  EXPECT_NE(f.warnings[1].find("late.png"), std::string::npos) << f.warnings[1];
  // Finish() only reports the waiting shot; it does not write it early.
  EXPECT_EQ(f.render->screenshotsWritten(), 0);
}

}  // namespace
}  // namespace ls::app
