/*
 * Checks how the player record is loaded, repaired and saved, how a duplicate controller removes
 * itself, and how levels are picked. Each test builds its own GameFixture with an in-memory store.
 * AddControllers runs a frame, so the record has been read when it returns: stored text and log
 * sinks must be set up before it. AddLevels comes after it, because it fills the list through
 * GameController::Instance.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game_fixture.hpp"

namespace ls::game {
namespace {

using testing::GameFixture;

TEST(DataController, FirstLaunchStoresTheNewGameRecordAtOnce) {
  GameFixture f;
  f.AddControllers();
  // The comparison is on the exact text, so key order and the 0.0 format are pinned as well.
  EXPECT_EQ(f.prefs->GetString("PlayerData"),
            R"({"currentLevel":1,"actualLevel":1,"money":0,"progressFillAmount":0.0})");
}

TEST(DataController, SavesOnlyAtFocusLossPauseAndQuit) {
  GameFixture f;
  f.AddControllers();
  const std::string before = f.prefs->GetString("PlayerData");
  f.data().money = 50;
  f.data().currentLevel = 2;
  f.engine.Frame();
  // Gaining focus and resuming are the opposite signals to the ones that save, and must not write.
  f.engine.SendFocus(true);
  f.engine.SendPause(false);
  EXPECT_EQ(f.prefs->GetString("PlayerData"), before);  // nothing saved yet
  struct Step { void (*act)(Engine&); };
  const Step saves[] = {{[](Engine& e) { e.SendFocus(false); }}, {[](Engine& e) { e.SendPause(true); }},
                        {[](Engine& e) { e.Quit(); }}};
  for (const auto& s : saves) {
    // Without the delete, the text left by the previous step would satisfy the check even if this
    // event saved nothing.
    f.prefs->DeleteKey("PlayerData");
    s.act(f.engine);
    EXPECT_EQ(f.prefs->GetString("PlayerData"),
              R"({"currentLevel":2,"actualLevel":1,"money":50,"progressFillAmount":0.0})");
  }
}

// A level the game cannot start from is no dead end: the text is kept, the game goes on at a
// valid level with the money the record holds, and no level below 1 reaches the store.
TEST(DataController, UnusableLevelsAreKeptAsideAndTheGameGoesOnAtAValidLevel) {
  // The fields of want are in the order currentLevel, actualLevel, money, progressFillAmount.
  struct Case {
    const char* stored;
    PlayerData want;
  };
  // An unusable currentLevel becomes 1, and an unusable actualLevel takes the resulting
  // currentLevel. So -5 with 3 gives 1 and 3, while 12 with -1 gives 12 and 12. A number in quotes
  // counts as unusable, and a missing money or fill reads as 0.
  const Case cases[] = {
      {R"({"currentLevel":0,"actualLevel":0,"money":50,"progressFillAmount":0.5})", {1, 1, 50, 0.5f}},
      {R"({"currentLevel":-5,"actualLevel":3,"money":7})", {1, 3, 7, 0.0f}},
      {R"({"currentLevel":"5","actualLevel":5,"money":20})", {1, 5, 20, 0.0f}},
      {R"({"actualLevel":2,"money":9})", {1, 2, 9, 0.0f}},
      {R"({"currentLevel":4,"money":30})", {4, 4, 30, 0.0f}},
      {R"({"currentLevel":12,"actualLevel":-1})", {12, 12, 0, 0.0f}},
      {R"({"money":5})", {1, 1, 5, 0.0f}},
  };
  for (const auto& c : cases) {
    GameFixture f;
    std::vector<std::string> errors;
    f.engine.log().AddSink([&](LogLevel l, std::string_view m) {
      if (l == LogLevel::Error) errors.emplace_back(m);
    });
    f.prefs->SetString("PlayerData", c.stored);
    f.AddControllers();
    EXPECT_EQ(f.data(), c.want) << c.stored;
    EXPECT_EQ(f.prefs->GetString("PlayerData.unreadable"), c.stored);
    // One error for the whole record, even when both levels are bad, and it names the key that
    // holds the kept text.
    ASSERT_EQ(errors.size(), 1u) << c.stored;
    EXPECT_NE(errors[0].find("PlayerData.unreadable"), std::string::npos) << errors[0];
    EXPECT_EQ(f.prefs->GetString("PlayerData"), SerializePlayerData(c.want)) << "stored at once";
    // Whatever the game does to the record in memory, a level below 1 is never stored.
    f.data().currentLevel = 0;
    f.data().actualLevel = -2;
    // Quit forces a save of the bad levels just put in memory, so the checks below see what the
    // save path lets through.
    f.engine.Quit();
    auto saved = ParsePlayerData(f.prefs->GetString("PlayerData"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_GE(saved->currentLevel, 1);
    EXPECT_GE(saved->actualLevel, 1);
  }
}

TEST(DataController, RecordStoredAsAnotherTypeIsKeptAsItsOwnText) {
  for (const bool asInt : {true, false}) {
    GameFixture f;
    int errors = 0;
    // The comparison adds 1 for an error and 0 for any other level.
    f.engine.log().AddSink([&](LogLevel l, std::string_view) { errors += l == LogLevel::Error; });
    if (asInt)
      f.prefs->SetInt("PlayerData", 7);
    else
      f.prefs->SetFloat("PlayerData", 2.5f);
    f.AddControllers();
    EXPECT_EQ(f.data(), PlayerData{});
    // The number is kept as its plain text, although it was never stored as a string.
    EXPECT_EQ(f.prefs->GetString("PlayerData.unreadable"), asInt ? "7" : "2.5");
    EXPECT_EQ(errors, 1);
  }
}

TEST(DataController, UnreadableRecordIsKeptAndANewGameStarts) {
  GameFixture f;
  int errors = 0;
  f.engine.log().AddSink([&](LogLevel l, std::string_view) { errors += l == LogLevel::Error; });
  f.prefs->SetString("PlayerData", "{garbage");
  // The first side key is already taken, so the new text must go to the numbered one and leave the
  // older text untouched.
  f.prefs->SetString("PlayerData.unreadable", "older garbage");
  f.AddControllers();
  EXPECT_EQ(f.data(), PlayerData{});
  EXPECT_EQ(f.prefs->GetString("PlayerData.unreadable"), "older garbage");
  EXPECT_EQ(f.prefs->GetString("PlayerData.unreadable.2"), "{garbage");
  EXPECT_EQ(errors, 1);
}

TEST(Singleton, SecondInstanceDestroysItselfAndSurvivesSceneLoads) {
  GameFixture f;
  // Scene A brings its own DataController each time it loads; scene B has none, so there the
  // instance can only be the surviving one.
  f.engine.scenes().Register("A", [](Engine& e) {
    e.CreateObject("c").AddComponent<DataController>();
    return true;
  });
  f.engine.scenes().Register("B", [](Engine&) { return true; });
  f.engine.scenes().LoadSceneNow("A");
  DataController* first = DataController::Instance.Get();
  ASSERT_NE(first, nullptr);
  f.engine.scenes().LoadScene("A");  // reload: the scene's own copy must go
  // LoadScene, unlike LoadSceneNow above, is followed by a frame before its effect is checked.
  f.engine.Frame();
  EXPECT_EQ(DataController::Instance.Get(), first);
  f.engine.Frame();
  size_t live = 0;
  // Counts root objects carrying the component: 1 means the first survived the reload and the
  // scene's copy is gone.
  for (GameObject* root : f.engine.AllRootObjects()) live += root->GetComponent<DataController>() != nullptr;
  EXPECT_EQ(live, 1u);
  f.engine.scenes().LoadScene("B");
  f.engine.Frame();
  EXPECT_EQ(DataController::Instance.Get(), first);
}

TEST(GameController, RandomIndexExcluding) {
  GameFixture f(7);
  f.AddControllers();
  f.AddLevels(9);
  GameController& gc = *GameController::Instance;
  std::set<int> seenAny, seenNo8;
  for (int i = 0; i < 400; ++i) {
    // Indices are zero-based, 0 to 8 for nine levels, so -1 excludes nothing.
    seenAny.insert(gc.GetRandomLevelIndexExcluding(-1));
    seenNo8.insert(gc.GetRandomLevelIndexExcluding(8));
  }
  EXPECT_EQ(seenAny.size(), 9u);
  // Eight distinct values without 8 show that every other index can still come up.
  EXPECT_EQ(seenNo8.size(), 8u);
  EXPECT_EQ(seenNo8.count(8), 0u);
}

TEST(GameController, LevelChoiceInBothPhases) {
  GameFixture f(3);
  f.AddControllers();
  f.AddLevels(9);
  GameController& gc = *GameController::Instance;
  // Authored phase: a leftover random choice has no effect.
  f.data().currentLevel = 3;
  // choseLevelRandom is a zero-based index and actualLevel a one-based number, so this leftover
  // would mean level 7 if it were used.
  gc.choseLevelRandom = 6;
  gc.ChooseLevel(9);
  EXPECT_EQ(f.data().actualLevel, 3);
  gc.LoadLevel();
  ASSERT_TRUE(gc.lvl);
  EXPECT_EQ(gc.lvl->name, "L3(Clone)");
  // The template sits under an inactive root, so the loaded copy must be active on its own
  // account.
  EXPECT_TRUE(gc.lvl->activeInHierarchy());
  gc.DestroyLevel("test");
  // Endless phase after winning level 9: never level 9 again right away.
  f.data().currentLevel = 10;
  f.data().actualLevel = 9;
  gc.ChooseLevel(9);
  // Index 8 is level 9, the one just won.
  EXPECT_NE(gc.choseLevelRandom, 8);
  EXPECT_EQ(f.data().actualLevel, gc.choseLevelRandom + 1);
  gc.LoadLevel();
  EXPECT_EQ(gc.lvl->name, "L" + std::to_string(gc.choseLevelRandom + 1) + "(Clone)");
  // currentLevel keeps counting past the nine levels; only actualLevel follows the random pick.
  EXPECT_EQ(f.data().currentLevel, 10);
  // A picked level stays.
  gc.isChoseLevel = true;
  gc.choseLevelRandom = 4;
  f.data().actualLevel = 5;
  gc.ChooseLevel(9);
  EXPECT_EQ(gc.choseLevelRandom, 4);
  EXPECT_EQ(f.data().actualLevel, 5);
}

}  // namespace
}  // namespace ls::game
