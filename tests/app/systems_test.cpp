/*
 * Checks how AddEngineSystems equips an engine from an AppConfig: the store is read from the data
 * directory and the screen takes the configured size. Two tests run frames to show that input fed
 * by a script or an added feeder reaches the pointer in the same frame. The last uses the
 * log-to-trace link alone. The tests add the systems themselves, so files can be put in place
 * first.
 */
#include "app/systems.hpp"

#include <gtest/gtest.h>

#include "app/app_config.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer.hpp"
#include "engine/platform/run_report.hpp"
#include "engine/platform/screen.hpp"
#include "engine/prefs/prefs.hpp"
#include "support/temp_dir.hpp"

namespace ls::app {
namespace {

struct SystemsFixture : ::testing::Test {
  SystemsFixture() {
    engine.log().set_stderrEnabled(false);
    config.headless = true;
    config.dataDir = dir.path();
    config.assetsDir = dir.path();
    config.screenWidth = 720;
    config.screenHeight = 1280;
  }
  // Declared before the engine, so it is destroyed after it and the directory outlives the store
  // that points into it.
  ls::testing::TempDir dir;
  Engine engine;
  AppConfig config;
};

TEST_F(SystemsFixture, EverySystemIsReachableAndTheStoreIsLoaded) {
  // Must be written before AddEngineSystems, since the test never calls Load itself.
  ls::testing::WriteFile(PrefsPath(dir.path()), R"({"ShowRate":{"i":1}})");
  AddEngineSystems(engine, config);
  Prefs* prefs = engine.GetSystem<Prefs>();
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->path(), dir.path() + "/prefs.json");
  EXPECT_EQ(prefs->GetInt("ShowRate"), 1);
  ASSERT_NE(engine.GetSystem<Screen>(), nullptr);
  EXPECT_EQ(engine.GetSystem<Screen>()->width, 720);
  EXPECT_EQ(engine.GetSystem<Screen>()->height, 1280);
  EXPECT_NE(engine.GetSystem<RunReport>(), nullptr);
  EXPECT_NE(engine.GetSystem<Pointer>(), nullptr);
  EXPECT_NE(engine.GetSystem<PointerScript>(), nullptr);
}

TEST_F(SystemsFixture, ScriptedPressReachesThePointerInTheSameFrame) {
  AddEngineSystems(engine, config);
  auto& script = *engine.GetSystem<PointerScript>();
  auto& pointer = *engine.GetSystem<Pointer>();
  script.Press(0.0, {100.0f, 200.0f});
  // One frame after the press at 60 per second, so Down and Up show in separate frames.
  script.Release(1.0 / 60.0, {100.0f, 200.0f});
  engine.Frame();
  EXPECT_TRUE(pointer.GetMouseButtonDown());
  EXPECT_EQ(pointer.mousePosition().x, 100.0f);
  engine.Frame();
  EXPECT_TRUE(pointer.GetMouseButtonUp());
}

// Stands in for the built-in player: presses the pointer on its first tick.
struct PressOnce : EngineSystem {
  explicit PressOnce(Engine& e) : engine(e) {}
  void Tick(Phase) override {
    // Without this guard a later tick would feed another press.
    if (done) return;
    done = true;
    if (Pointer* p = engine.GetSystem<Pointer>()) p->FeedPress({5.0f, 6.0f});
  }
  Engine& engine;
  bool done = false;
};

TEST_F(SystemsFixture, PointerFeedersTickBeforeThePointer) {
  // Only one frame runs, so a feeder ticking after the pointer would leave GetMouseButtonDown
  // false.
  AddEngineSystems(engine, config, nullptr,
                   [](Engine& e) { e.AddSystem(std::make_unique<PressOnce>(e), {Phase::Events}); });
  engine.Frame();
  EXPECT_TRUE(engine.GetSystem<Pointer>()->GetMouseButtonDown())
      << "the feeder's press counts in its own frame";
}

TEST_F(SystemsFixture, LogLinesBecomeTraceEvents) {
  std::vector<nlohmann::json> events;
  engine.trace().AddListener([&](const nlohmann::json& j) { events.push_back(j); });
  const int sink = ConnectLogToTrace(engine);
  engine.log().Warning("Test: careful");
  // With the sink gone, the Info line must add no second event.
  engine.log().RemoveSink(sink);
  engine.log().Info("Test: not traced");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["ev"], "log");
  EXPECT_EQ(events[0]["level"], "warning");
  EXPECT_EQ(events[0]["msg"], "Test: careful");
}

}  // namespace
}  // namespace ls::app
