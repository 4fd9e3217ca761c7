#include "app/store_flush.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/Controllers/DataController.hpp"
#include "game/install.hpp"

namespace ls::app {
namespace {

// Going to the background writes what the data controller saved in its own handler to disk.
TEST(StoreFlush, BackgroundingWritesTheSavedRecordToDisk) {
  struct Case {
    const char* name;
    void (*background)(Engine&);
  };
  const Case cases[] = {{"pause", [](Engine& e) { e.SendPause(true); }},
                        {"focus-loss", [](Engine& e) { e.SendFocus(false); }}};
  for (const auto& c : cases) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("liftshine-flush-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.json").string();
    {
      Engine e;
      e.log().set_stderrEnabled(false);
      e.AddSystem(std::make_unique<Prefs>(path), {});
      game::RegisterGameTypes(e);
      e.CreateObject("Controllers").AddComponent<game::DataController>();
      StoreFlush::Install(e);
      e.Frame();
      game::DataController::Instance->playerData.money = 120;
      c.background(e);
      // Read the file back with a fresh store, as the next launch would after a kill.
      Prefs disk(path);
      ASSERT_TRUE(disk.Load()) << c.name;
      EXPECT_NE(disk.GetString("PlayerData").find("\"money\":120"), std::string::npos) << c.name;
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace ls::app
