// Runs the built liftshine executable the way a player or a script does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/process.hpp"
#include "engine/prefs/prefs.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {
namespace end_to_end_test {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// LIFTSHINE_BINARY is a string literal handed in by the build, so these tests start that
// executable as a child process and see only its exit status, output and files.
const std::string kBinary = LIFTSHINE_BINARY;

// Each line is parsed on its own, and a line cut short makes parse throw, so this suits only the
// trace of a run that has ended. The signal test, which reads while the game still writes,
// searches the raw text instead.
std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A store that does not parse marks the test failed but does not stop it: ASSERT_TRUE needs a void
// function, and this one returns the values.
std::map<std::string, Prefs::Value> ReadStore(const std::string& path) {
  std::map<std::string, Prefs::Value> values;
  std::string error;
  EXPECT_TRUE(Prefs::Parse(ReadFile(path), &values, &error)) << path << ": " << error;
  return values;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(EndToEnd, TwoHeadlessRunsKeepTheRecord) {
  TempDir d;
  const std::string data = d.File("data/nested");  // created when missing
  const std::string trace = d.File("t1.jsonl"), report = d.File("r1.json");
  testing::Exit e = testing::Run(kBinary,
                                 {"--headless", "--data-dir", data, "--frames", "10", "--seed", "7",
                                  "--trace", trace, "--report", report},
                                 d.File("out"), d.File("err"));
  // Checked before the code, because for a child ended by a signal the code holds the signal's
  // number.
  ASSERT_TRUE(e.exited);
  ASSERT_EQ(e.code, 0) << ReadFile(d.File("err"));

  auto store = ReadStore(data + "/prefs.json");
  // Must stop the test here when the key is missing: store["PlayerData"] below would insert an
  // empty value instead of failing.
  ASSERT_EQ(store.count("PlayerData"), 1u) << "the data controller stored a new game";
  // The record is JSON kept inside a string value of the store, so it needs a second parse of its
  // own.
  const auto record = nlohmann::json::parse(std::get<std::string>(store["PlayerData"]));
  EXPECT_EQ(record["currentLevel"], 1);

  const auto rep = nlohmann::json::parse(ReadFile(report));
  EXPECT_EQ(rep["frames"], 10);
  // Virtual time: ten frames of 1/60 s make 0.1667 s however long the run really took. The
  // tolerance covers the rounding of the sum.
  EXPECT_NEAR(rep["seconds"].get<double>(), 10.0 / 60.0, 1e-9);
  EXPECT_EQ(rep["seed"], 7);
  // Compared as parsed values, so spacing and key order in the two files do not matter.
  EXPECT_EQ(rep["final_record"], record);
  EXPECT_TRUE(rep["levels"].is_array());
  for (const char* p : {"p50", "p90", "p99"}) EXPECT_GE(rep["frame_time_ms"][p].get<double>(), 0.0) << p;

  const auto lines = ReadTrace(trace);
  bool sawScene = false, sawSave = false, sawLog = false;
  for (const auto& l : lines) {
    ASSERT_TRUE(l.contains("frame") && l.contains("t") && l.contains("ev")) << l;
    if (l["ev"] == "scene" && l["name"] == "Splash") sawScene = true;
    // Each save overwrites the flag, so the last one decides: a failed save at quit turns an
    // earlier true back to false.
    if (l["ev"] == "prefs" && l["op"] == "save") sawSave = l["ok"] == true;
    if (l["ev"] == "log" && l["level"] == "info") sawLog = true;
  }
  EXPECT_TRUE(sawScene);
  EXPECT_TRUE(sawSave) << "the store is saved at quit";
  EXPECT_TRUE(sawLog) << "log lines reach the trace";

  // Second run: the stored record is loaded, not replaced, and the log file grows.
  const std::string trace2 = d.File("t2.jsonl");
  // Only the data dir is shared with the first run; the trace goes to a new file, so the load seen
  // below can only be this run's.
  e = testing::Run(kBinary, {"--headless", "--data-dir", data, "--frames", "10", "--trace", trace2}, "",
                   d.File("err2"));
  ASSERT_TRUE(e.exited);
  ASSERT_EQ(e.code, 0) << ReadFile(d.File("err2"));
  bool loadedOne = false;
  for (const auto& l : ReadTrace(trace2))
    if (l["ev"] == "prefs" && l["op"] == "load") loadedOne = l["ok"] == true && l["keys"].get<int>() >= 1;
  EXPECT_TRUE(loadedOne);
  // The record is kept as it was (the notification plan's login time moves on with the clock).
  EXPECT_EQ(ReadStore(data + "/prefs.json")["PlayerData"], store["PlayerData"]);
  // One " started " line a run, so two prove that the second run appended to the log rather than
  // replacing it.
  EXPECT_EQ(Count(ReadFile(data + "/liftshine.log"), " started "), 2u);
  // Offline, the remote configuration's fetch fails as it must; nothing else is reported.
  EXPECT_EQ(
      ReadFile(d.File("err2")),
      "[warning] RemoteConfig: offline (no --remote-config URL); the defaults serve\n[error] Fetch failed!\n")
      << "a clean run prints nothing else";
}

TEST(EndToEnd, UnreadableStoreIsMovedAsideAndTheGameStarts) {
  TempDir d;
  fs::create_directories(d.File("data"));
  const std::string store = d.File("data/prefs.json");
  // The text stops inside the record's string, with no closing quote or brace, like a write that
  // was cut off.
  WriteFile(store, "{\"PlayerData\":{\"s\":\"{\\\"currentLev");
  testing::Exit e =
      testing::Run(kBinary, {"--headless", "--data-dir", d.File("data"), "--frames", "3"}, "", d.File("err"));
  ASSERT_TRUE(e.exited);
  EXPECT_EQ(e.code, 0);
  const std::string err = ReadFile(d.File("err"));
  std::string aside;
  // The part of the name after the dash is not known here, so the file is found by its prefix;
  // rfind from position 0 is a starts-with test.
  for (auto& f : fs::directory_iterator(d.File("data")))
    if (f.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0) aside = f.path().string();
  ASSERT_FALSE(aside.empty()) << err;
  // The space matters: the moved file's path begins with the store's path, so without it the
  // mention of the moved file alone would satisfy this check.
  EXPECT_NE(err.find(store + " "), std::string::npos) << err;
  EXPECT_NE(err.find(aside), std::string::npos) << err;
  EXPECT_EQ(ReadStore(store).count("PlayerData"), 1u) << "a new game was stored";
}

TEST(EndToEnd, WrongValueExitsTwoWithOneLine) {
  TempDir d;
  testing::Exit e = testing::Run(kBinary, {"--headless", "--data-dir", d.path(), "--screen", "wide"},
                                 d.File("out"), d.File("err"));
  ASSERT_TRUE(e.exited);
  EXPECT_EQ(e.code, 2);
  const std::string err = ReadFile(d.File("err"));
  EXPECT_EQ(Count(err, "\n"), 1u) << err;
  EXPECT_NE(err.find("--screen"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(d.File("prefs.json"))) << "nothing runs after a bad command line";

  // A data dir that cannot be created is a wrong value too.
  WriteFile(d.File("file"), "x");
  // The parent of "sub" is a regular file, so creating the folder fails for root too, which a
  // folder without write permission would not ensure.
  e = testing::Run(kBinary, {"--headless", "--data-dir", d.File("file/sub"), "--frames", "1"}, "",
                   d.File("err"));
  EXPECT_EQ(e.code, 2);
  EXPECT_NE(ReadFile(d.File("err")).find("--data-dir"), std::string::npos);
}

TEST(EndToEnd, HeadlessDemoIsBoundedAndTakesScreenshots) {
  TempDir d;
  // No --frames here: the 600 frames expected below are the limit a headless run sets itself.
  testing::Exit e = testing::Run(kBinary,
                                 {"--headless", "--data-dir", d.path(), "--report", d.File("r.json"),
                                  "--screenshot-dir", d.File("shots"), "--screenshot-every", "4"},
                                 "", d.File("err"));
  ASSERT_TRUE(e.exited);
  EXPECT_EQ(e.code, 0) << ReadFile(d.File("err"));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(d.File("r.json")))["frames"], 600);
  // 10 s of virtual time, one screenshot every 4 s: at 0, 4 and 8 s.
  int pngs = 0;
  for (auto& f : fs::directory_iterator(d.File("shots"))) pngs += f.path().extension() == ".png" ? 1 : 0;
  EXPECT_EQ(pngs, 3);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(d.File("r.json")))["frames_drawn"], 3) << "only the shots' frames";
}

// Headless, a frame is drawn only when a screenshot takes it; --draw always draws every one. Both
// play the same game: the traces match line for line (the data dirs masked).
TEST(EndToEnd, HeadlessDrawsOnlyWhatIsAskedAndDrawAlwaysPlaysTheSame) {
  TempDir d;
  struct Run {
    nlohmann::json report;
    std::string trace;
  };
  // Plays one run in a data dir and with output files named after it. Seed, screen and wall clock
  // are fixed, so `extra` is the only intended difference between two runs.
  auto run = [&](const std::string& name, std::vector<std::string> extra) {
    const std::string data = d.File(name);
    std::vector<std::string> args{"--headless",
                                  "--data-dir",
                                  data,
                                  "--frames",
                                  "240",
                                  "--seed",
                                  "3",
                                  "--screen",
                                  "108x192",
                                  "--now",
                                  "2026-12-30 09:30",
                                  "--trace",
                                  d.File(name + ".jsonl"),
                                  "--report",
                                  d.File(name + ".json")};
    args.insert(args.end(), extra.begin(), extra.end());
    const testing::Exit e = testing::Run(kBinary, args, "", d.File(name + ".err"));
    EXPECT_TRUE(e.exited && e.code == 0) << ReadFile(d.File(name + ".err"));
    Run r{nlohmann::json::parse(ReadFile(d.File(name + ".json"))), ReadFile(d.File(name + ".jsonl"))};
    // The output files' names begin with the data dir's path, so they are masked as well:
    // "bare.jsonl" and "drawn.jsonl" both end up as "<data>.jsonl". The search can resume at the
    // same place because the replacement does not contain the path.
    for (size_t at = r.trace.find(data); at != std::string::npos; at = r.trace.find(data, at))
      r.trace.replace(at, data.size(), "<data>");
    return r;
  };
  const Run bare = run("bare", {});
  const Run drawn = run("drawn", {"--draw", "always"});
  // No screenshot option is given, so nothing asks for a frame to be drawn.
  EXPECT_EQ(bare.report["frames_drawn"], 0);
  EXPECT_EQ(drawn.report["frames_drawn"], 240);
  EXPECT_GT(bare.report["peak_rss_kb"].get<int64_t>(), 1000) << "the process holds at least a megabyte";
  // Without this, two runs that did nothing could pass the comparison below with equal, empty
  // traces.
  EXPECT_NE(bare.trace.find("\"ev\":\"scene\""), std::string::npos) << "the run played";
  EXPECT_EQ(bare.trace, drawn.trace);
}

TEST(EndToEnd, ScreenshotOnWritesNamedShotsOnlyAtItsEvents) {
  TempDir d;
  // The first trigger asks for first.png half a second after a scene event, well within the 2 s
  // that 120 frames last. The second names an event that does not occur, to get the warning
  // checked at the end.
  testing::Exit e = testing::Run(
      kBinary,
      {"--headless", "--data-dir", d.path(), "--frames", "120", "--report", d.File("r.json"),
       "--screenshot-dir", d.File("shots"), "--screenshot-on", "first=scene+0.5,never=no_such_event"},
      "", d.File("err"));
  ASSERT_TRUE(e.exited);
  EXPECT_EQ(e.code, 0) << ReadFile(d.File("err"));
  std::vector<std::string> pngs;
  for (auto& f : fs::directory_iterator(d.File("shots"))) pngs.push_back(f.path().filename().string());
  // The whole list is compared, so a numbered second shot such as first_2.png would fail too.
  EXPECT_EQ(pngs, std::vector<std::string>{"first.png"}) << "no periodic shots beside the event's";
  EXPECT_EQ(nlohmann::json::parse(ReadFile(d.File("r.json")))["frames_drawn"], 1);
  EXPECT_NE(ReadFile(d.File("err")).find("no 'no_such_event' event matched 'never'"), std::string::npos);
}

// SIGINT and SIGTERM end the run like a quit: OnApplicationQuit runs, the store is saved, exit 0.
TEST(EndToEnd, QuitSignalsSaveAndExitZero) {
  // A new data dir for each signal, so the store found afterwards cannot come from the other
  // signal's run.
  for (int sig : {SIGTERM, SIGINT}) {
    TempDir d;
    const std::string trace = d.File("t.jsonl");
    // The frame limit is far beyond what the test can wait for, so the run must end through the
    // signal.
    testing::Child c(kBinary,
                     {"--headless", "--data-dir", d.path(), "--frames", "100000000000", "--trace", trace}, "",
                     d.File("err"));
    ASSERT_TRUE(c.started());
    // Wait until the game runs (its scene is loaded), so the signal lands in the frame loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline keeps a game that hangs at start from blocking the test here; the signal is
    // then sent anyway and the checks below judge the result.
    while (ReadFile(trace).find("\"ev\":\"scene\"") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    c.Signal(sig);
    testing::Exit e = c.Wait();
    ASSERT_TRUE(e.exited) << "killed by signal " << e.code;
    EXPECT_EQ(e.code, 0) << ReadFile(d.File("err"));
    EXPECT_EQ(ReadStore(d.File("prefs.json")).count("PlayerData"), 1u);
    const std::string text = ReadFile(trace);
    // The position of the signal's log line is where the search for a save starts, so a save made
    // earlier in the run does not count.
    const size_t received = text.find(sig == SIGTERM ? "SIGTERM received" : "SIGINT received");
    ASSERT_NE(received, std::string::npos);
    EXPECT_NE(text.find("\"op\":\"save\",\"path\"", received), std::string::npos) << "saved after the signal";
  }
}

}  // namespace end_to_end_test
}  // namespace
}  // namespace ls
