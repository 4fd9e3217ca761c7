// Remote configuration through the built executable: an offline start falls back to the authored
// defaults, a remote values file changes only what it sets, and a broken file is named.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/process.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {
namespace remote_config_run_test {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs the built game headless for 120 frames per case and judges it by its exit code and JSON
// trace. Start launches the child and parses the trace into a RunResult, whose helpers pick out
// log messages and the advert record. Expected defaults are read from the same asset directory the
// child is given, while the remote-file case spells out its own expected record.
const std::string kBinary = LIFTSHINE_BINARY;
const std::string kAssets = LIFTSHINE_SOURCE_ASSETS;

struct RunResult {
  // Stays -1 when the child could not start or was ended by a signal, so the tests' comparison
  // with 0 catches both.
  int code = -1;
  std::vector<nlohmann::json> trace;
  std::string err;

  // Keeps trace order and duplicates, which lets a test count how often a message was logged.
  std::vector<std::string> Logs(const std::string& level) const {
    std::vector<std::string> out;
    // "level" is read only after "ev" has matched: operator[] on a const json requires the key to
    // exist, and other events need not carry it.
    for (const auto& l : trace)
      if (l["ev"] == "log" && l["level"] == level) out.push_back(l["msg"].get<std::string>());
    return out;
  }
  // Matches the whole message; to look for part of one, go through Logs as the broken-file case
  // does.
  bool HasLog(const std::string& level, const std::string& msg) const {
    for (const auto& m : Logs(level))
      if (m == msg) return true;
    return false;
  }
  // The timing record the ads controller started the adverts with; null when they never started.
  nlohmann::json AdConfig() const {
    // The first config event in the trace decides; later ones are not looked at.
    for (const auto& l : trace)
      if (l["ev"] == "ad" && l["op"] == "config") return l["config"];
    return nullptr;
  }
};

// The caller owns the TempDir, so a remote file written into it beforehand is still there while
// the child runs, and each new TempDir starts with fresh data.
RunResult Start(TempDir& d, const std::vector<std::string>& extra) {
  std::vector<std::string> args{
      "--headless", "--data-dir", d.File("data"), "--assets", kAssets,   "--screen",           "216x384",
      "--seed",     "3",          "--frames",     "120",      "--trace", d.File("trace.jsonl")};
  args.insert(args.end(), extra.begin(), extra.end());
  testing::Exit e = testing::Run(kBinary, args, "", d.File("err"));
  RunResult r;
  r.code = e.exited ? e.code : -1;
  r.err = ReadFile(d.File("err"));
  std::istringstream in(ReadFile(d.File("trace.jsonl")));
  // One JSON document per line; parse throws on a malformed line, which fails the test at that
  // point.
  for (std::string line; std::getline(in, line);) r.trace.push_back(nlohmann::json::parse(line));
  return r;
}

// The authored default values, key -> text.
std::vector<std::pair<std::string, std::string>> AuthoredDefaults() {
  const auto j = nlohmann::json::parse(ReadFile(kAssets + "/data/services.json"));
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : j["remoteDefaults"]) out.emplace_back(e["key"], e["value"]);
  return out;
}

// The authored value is JSON held inside a string, hence the second parse. Without the key the
// result is null, whose size of 0 fails the size check in ExpectAdConfig against a record with
// members.
nlohmann::json AuthoredAdConfig() {
  for (const auto& [key, value] : AuthoredDefaults())
    if (key == "AdConfigParam") return nlohmann::json::parse(value);
  return nullptr;
}

// The traced record against an expected one: every member, baitRate to float precision.
void ExpectAdConfig(const nlohmann::json& actual, const nlohmann::json& expected) {
  // Catches the null that AdConfig returns. A failed ASSERT leaves only this helper, so the
  // calling test carries on with its next check.
  ASSERT_TRUE(actual.is_object()) << "the adverts never started";
  // Equal sizes, together with each expected key being present, rule out extra members in the
  // traced record.
  ASSERT_EQ(actual.size(), expected.size()) << actual;
  for (const auto& [key, value] : expected.items()) {
    ASSERT_TRUE(actual.contains(key)) << key;
    // A rate such as 0.1 stored as a float reads back as about 0.1000000015, which exact
    // comparison would reject.
    if (key == "baitRate")
      EXPECT_NEAR(actual[key].get<double>(), value.get<double>(), 1e-6);
    else
      EXPECT_EQ(actual[key], value) << key;
  }
}

TEST(RemoteConfigRun, OfflineStartFailsTheFetchAndRunsTheAdvertsOnTheDefaults) {
  TempDir d;
  const RunResult r = Start(d, {});
  // A failed fetch must not end the game, so the exit code is still 0.
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.HasLog("info", "FetchDataAsync"));
  EXPECT_TRUE(r.HasLog("info", "FetchComplete"));
  EXPECT_TRUE(r.HasLog("error", "Fetch failed!"));
  const auto defaults = AuthoredDefaults();
  ASSERT_FALSE(defaults.empty());
  for (const auto& [key, value] : defaults) {
    // Counted rather than looked up with HasLog, so a default that is added twice fails as well.
    size_t n = 0;
    for (const auto& m : r.Logs("info"))
      n += m == "Firebase Remoteconfig - Add: " + key + " - " + value ? 1 : 0;
    EXPECT_EQ(n, 1u) << key;
  }
  ExpectAdConfig(r.AdConfig(), AuthoredAdConfig());
  // The adverts did start: the interstitial was asked for.
  bool interLoad = false;
  // One matching load event anywhere in the trace is enough.
  for (const auto& l : r.trace) interLoad |= l["ev"] == "ad" && l["op"] == "load" && l["format"] == "inter";
  EXPECT_TRUE(interLoad);
}

TEST(RemoteConfigRun, ARemoteFileSetsTheInterstitialGapAndABrokenOneFallsBackNamed) {
  {
    TempDir d;
    const std::string file = d.File("remote.json");
    // The value is itself JSON text inside a string, the same shape as the authored defaults, so
    // its inner quotes are escaped.
    WriteFile(file, R"({"AdConfigParam": "{\"interGap\": 40}"})");
    const RunResult r = Start(d, {"--remote-config", "file://" + file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(r.HasLog("error", "Fetch failed!"));
    // The remote value replaces the whole record's text: the members it leaves out take the
    // record's own defaults. The other key keeps its authored default.
    ExpectAdConfig(r.AdConfig(), {{"interGap", 40},
                                  {"appOpenGap", 20},
                                  {"collapseGap", 20},
                                  {"showNative", false},
                                  {"ageRestricted", false},
                                  {"showCollapse", false},
                                  {"baitRate", 0.0}});
    // This repeats the authored TestDevices value literally, so changing it in services.json means
    // changing it here too.
    EXPECT_TRUE(r.HasLog("info", "Firebase Remoteconfig - Add: TestDevices - []"));
    // The log shows the text as the file gave it, including the space after the colon.
    EXPECT_TRUE(r.HasLog("info", "Firebase Remoteconfig - Add: AdConfigParam - {\"interGap\": 40}"));
  }
  {
    TempDir d;
    const std::string file = d.File("broken.json");
    // The text ends where the value should begin, so the file as a whole does not parse.
    WriteFile(file, R"({"AdConfigParam": )");
    const std::string url = "file://" + file;
    const RunResult r = Start(d, {"--remote-config", url});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.HasLog("error", "Fetch failed!"));
    // The message naming the file may be an error or a warning; either counts if it starts with
    // "RemoteConfig: " and contains the URL.
    bool named = false;
    for (const auto& m : r.Logs("error"))
      named |= m.rfind("RemoteConfig: ", 0) == 0 && m.find(url) != std::string::npos;
    for (const auto& m : r.Logs("warning"))
      named |= m.rfind("RemoteConfig: ", 0) == 0 && m.find(url) != std::string::npos;
    EXPECT_TRUE(named) << "no error names " << url;
    // Nothing from the broken file is applied: the record equals the one from an offline start.
    ExpectAdConfig(r.AdConfig(), AuthoredAdConfig());
  }
}

}  // namespace remote_config_run_test
}  // namespace
}  // namespace ls
