/*
 * Checks how the Firebase controller fetches remote values, falls back to its defaults, and hands
 * typed values to its callers. Defaults are JSON texts given to AddControllers; a remote source,
 * where used, is a temporary file named by a file URL. The order of the steps is read from the
 * log: fetch, completion, result, one line for each key, and only then the start of the adverts.
 */
#include <fstream>

#include "game_services_fixture.hpp"
#include "services/remoteconfig/remote_config.hpp"

namespace ls::game {
namespace {

using testing::Ads;
using testing::ServicesGame;

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// path is returned.
std::string TempFile(const std::string& name, const std::string& body) {
  const std::string path = ::testing::TempDir() + "/liftshine_gs_" + name;
  std::ofstream(path) << body;
  return path;
}

TEST(FirebaseController, OfflineStartLogsTheFetchFailureAndEveryDefaultKeyThenAdvertsStartWithDefaults) {
  ServicesGame g;
  g.AddControllers({{"AdConfigParam", "{\"interGap\": 25}"}, {"TestDevices", "[]"}, {"Welcome", "\"hi\""}});
  // Watched after each frame: keysGenerated must not be set while fewer than three keys are
  // logged, because the adverts start from those values.
  bool sawFlagBeforeLastKey = false;
  size_t keysLogged = 0;
  // The limit of 600 frames, ten seconds, ends the loop if the adverts never start.
  for (int i = 0; i < 600 && !g.ads->isInitialized; ++i) {
    g.engine.Frame();
    const size_t n = g.Lines("Firebase Remoteconfig - Add: ").size();
    if (n < 3 && g.firebase->keysGenerated) sawFlagBeforeLastKey = true;
    keysLogged = n;
  }
  ASSERT_TRUE(g.ads->isInitialized);
  EXPECT_FALSE(sawFlagBeforeLastKey);
  EXPECT_EQ(keysLogged, 3u);
  std::vector<std::string> order;
  // Keeps only the messages whose order matters, so other log lines cannot disturb the comparison.
  for (auto& l : g.log)
    if (l.text == "FetchDataAsync" || l.text == "FetchComplete" || l.text == "Fetch failed!" ||
        l.text.rfind("Firebase Remoteconfig - Add: ", 0) == 0 ||
        l.text == "[MAX AdsController] Initializing Ads")
      order.push_back(l.text);
  EXPECT_EQ(order,
            (std::vector<std::string>{"FetchDataAsync", "FetchComplete", "Fetch failed!",
                                      "Firebase Remoteconfig - Add: AdConfigParam - {\"interGap\": 25}",
                                      "Firebase Remoteconfig - Add: TestDevices - []",
                                      "Firebase Remoteconfig - Add: Welcome - \"hi\"",
                                      "[MAX AdsController] Initializing Ads"}));
  for (auto& l : g.log)
    if (l.text == "Fetch failed!") {
      EXPECT_EQ(l.level, LogLevel::Error);
    }
  EXPECT_EQ(g.firebase->remoteConfigs.size(), 3u);
  EXPECT_EQ(g.ads->GetAdConfigParam().interGap, 25);
}

// A remote record that cannot be read falls back to the defaults with one warning naming the key,
// however often the controller reads it.
TEST(FirebaseController, RemoteAdConfigParamOverridesOnlyItsFieldsAndBadJsonFallsBack) {
  // The remote file is JSON whose values are JSON texts themselves, hence the escaped inner
  // quotes. The first case changes interGap alone and keeps 20 for the other two; a record that
  // cannot be read leaves the defaults 25, 20 and 20.
  struct Case {
    const char* remote;
    int interGap, appOpenGap, collapseGap;
    size_t warnings;
  } cases[] = {
      {R"({"AdConfigParam": "{\"interGap\": 40}"})", 40, 20, 20, 0},
      {R"({"AdConfigParam": "{\"interGap\": 40, \"appOpenGap\": 5"})", 25, 20, 20, 1},  // malformed value
      {R"({"AdConfigParam": "{\"interGap\": \"forty\"}"})", 25, 20, 20, 1},             // wrong kind
      {R"({"AdConfigParam": "[1, 2]"})", 25, 20, 20, 1},
      {R"({"AdConfigParam": 7})", 25, 20, 20, 1},  // a number, not a record
      {R"({"AdConfigParam": )", 25, 20, 20, 0},    // malformed file: the fetch fails, the defaults serve
  };
  int i = 0;
  for (auto& c : cases) {
    const std::string path = TempFile("rc" + std::to_string(i++) + ".json", c.remote);
    ServicesGame g(Ads("", "file://" + path));
    g.StartAndInitialize();
    // With the read below this makes at least four reads, yet one warning at most is expected.
    for (int read = 0; read < 3; ++read) (void)g.ads->GetAdConfigParam();
    const AdConfigParam p = g.ads->GetAdConfigParam();
    const auto warned = g.Lines("FirebaseController: remote \"AdConfigParam\" cannot be read");
    EXPECT_EQ(warned.size(), c.warnings) << c.remote;
    for (const auto& l : warned) EXPECT_EQ(l.level, LogLevel::Warning);
    EXPECT_EQ(p.interGap, c.interGap) << c.remote;
    EXPECT_EQ(p.appOpenGap, c.appOpenGap) << c.remote;
    EXPECT_EQ(p.collapseGap, c.collapseGap) << c.remote;
    EXPECT_FALSE(p.showNative);
    EXPECT_FLOAT_EQ(p.baitRate, 0.0f);
  }
}

// The result depends on the type asked for. A number falls back to the default even for a missing
// key. A list gives no value for a missing key, even with a default, and uses the default when the
// text is there but of the wrong kind.
TEST(FirebaseController, TypedReadsFollowTheNoValueAndDefaultRules) {
  ServicesGame g;
  g.AddControllers({{"Num", "7"}, {"Bad", "{oops"}, {"List", "[\"a\",\"b\"]"}, {"Null", "null"}});
  g.RunFor(0.5);
  FirebaseController& f = *g.firebase;
  EXPECT_EQ(f.GetRemoteConfig<int>("Num", 1), 7);
  EXPECT_EQ(f.GetRemoteConfig<int>("Bad", 1), 1);
  EXPECT_EQ(f.GetRemoteConfig<int>("Absent", 1), 1);  // the empty text is no number: default
  EXPECT_EQ(f.GetRemoteConfig<std::vector<std::string>>("List"), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(
      f.GetRemoteConfig<std::vector<std::string>>("Absent", std::vector<std::string>{"x"}));  // no value
  // A JSON null counts as no value, not as a record full of defaults.
  EXPECT_FALSE(f.GetRemoteConfig<AdConfigParam>("Null"));
  EXPECT_EQ(f.GetRemoteConfig<std::vector<std::string>>("Num", std::vector<std::string>{"d"}),
            (std::vector<std::string>{"d"}));  // wrong kind: default
}

TEST(FirebaseController, EmptyDefaultsRegisterNothingButStillFetchAndDuplicatesKeepTheFirst) {
  {
    ServicesGame g;
    g.AddControllers({});
    g.RunFor(0.5);
    // The flag must be set even with no keys at all, or code waiting for it would wait for ever.
    EXPECT_TRUE(g.firebase->keysGenerated);
    EXPECT_TRUE(g.Lines("Firebase Remoteconfig - Add: ").empty());
    EXPECT_EQ(g.Lines("FetchDataAsync").size(), 1u);
  }
  {
    ServicesGame g;
    g.AddControllers({{"K", "1"}, {"K", "2"}});
    g.RunFor(0.5);
    // The first entry wins; the second is dropped with one log line.
    EXPECT_EQ(g.firebase->remoteConfigs.at("K"), "1");
    EXPECT_EQ(g.Lines("FirebaseController: default key 'K' is listed twice").size(), 1u);
  }
}

// The second fetch ends first, as pending, while the first is still running; the first then ends
// as failed. Each ending collects the keys, so the one key is logged twice.
TEST(FirebaseController, ASecondFetchWhileTheFirstRunsReportsPendingAndStillCollectsTheKeys) {
  ServicesGame g;
  g.AddControllers({{"AdConfigParam", "{}"}});
  g.engine.Frame();  // the start-up fetch is on its way
  g.firebase->InitRemoteConfig();
  g.RunFor(0.5);
  std::vector<std::string> seen;
  for (auto& l : g.log)
    if (l.text.rfind("Fetch", 0) == 0) seen.push_back(l.text);
  EXPECT_EQ(seen, (std::vector<std::string>{"FetchDataAsync", "FetchDataAsync", "FetchComplete",
                                            "Fetch pending!", "FetchComplete", "Fetch failed!"}));
  EXPECT_TRUE(g.firebase->keysGenerated);
  EXPECT_EQ(g.Lines("Firebase Remoteconfig - Add: AdConfigParam").size(), 2u);
}

}  // namespace
}  // namespace ls::game
