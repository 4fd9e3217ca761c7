// The real executable under conditions a player's machine or a script can create: a store the
// game cannot write, a trace pipe that closes, a hang-up, a folder it cannot write in, two runs
// whose queue records must be told apart.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "app/process.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

const std::string kBinary = LIFTSHINE_BINARY;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A shell line with the binary and its arguments quoted.
std::string Command(const std::vector<std::string>& args) {
  std::string cmd = "'" + kBinary + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  return cmd;
}

// The store and the notification plan cannot be written: the place of their temporaries
// ("<file>.tmp-<pid>") is taken by a folder, which fails the writer as a full or read-only disk
// does, for root too. `exec` keeps the shell's pid, so the names are known before the game runs.
TEST(HostileRun, AStoreThatCannotBeSavedIsReportedAndTheRunFails) {
  TempDir d;
  const std::string data = d.File("data");
  fs::create_directories(data);
  // Folders with something in them: the start-up's clean-up of leftover temporaries keeps them.
  const std::string script =
      "mkdir -p '" + data + "/prefs.json.tmp-'$$/x '" + data + "/notifications.json.tmp-'$$/x && exec " +
      Command({"--headless", "--data-dir", data, "--frames", "400", "--report", d.File("report.json")});
  testing::Exit e = testing::Run("/bin/sh", {"-c", script}, "", d.File("err"));
  ASSERT_TRUE(e.exited);
  const std::string err = ReadFile(d.File("err"));
  EXPECT_EQ(e.code, 1) << "the run's progress is not stored: no success\n" << err;
  const auto report = nlohmann::json::parse(ReadFile(d.File("report.json")));
  EXPECT_EQ(report["final_record_saved"], false);
  EXPECT_NE(report["save_error"].get<std::string>().find(std::strerror(EISDIR)), std::string::npos) << report;
  EXPECT_EQ(report["exit_code"], 0) << "the player's own code is unchanged";
  // One line per failing writer, each with its reason.
  EXPECT_EQ(Count(err, "Prefs: save failed"), 1u) << err;
  EXPECT_EQ(Count(err, "LocalNotifications: cannot write the plan"), 1u) << err;
  EXPECT_EQ(Count(err, std::strerror(EISDIR)), 2u) << err;
  EXPECT_FALSE(fs::exists(data + "/prefs.json"));

  // The same data dir once the way is free: saved, said so, exit 0, and no temporary is left.
  for (const auto& f : fs::directory_iterator(data))
    if (f.path().filename().string().find(".tmp-") != std::string::npos) fs::remove_all(f.path());
  e = testing::Run(kBinary,
                   {"--headless", "--data-dir", data, "--frames", "2", "--report", d.File("report.json")}, "",
                   d.File("err"));
  EXPECT_EQ(e.code, 0) << ReadFile(d.File("err"));
  const auto again = nlohmann::json::parse(ReadFile(d.File("report.json")));
  EXPECT_EQ(again["final_record_saved"], true);
  EXPECT_FALSE(again.contains("save_error"));
  for (const auto& f : fs::directory_iterator(data))
    EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
}

// `--trace /dev/stdout | head -1`: the pipe closes after one line. The game says so once and goes
// on to its quit save and exit code, instead of dying of SIGPIPE.
TEST(HostileRun, ATracePipeThatClosesEndsNothing) {
  TempDir d;
  const std::string script = Command({"--headless", "--data-dir", d.path(), "--frames", "300", "--trace",
                                      "/dev/stdout", "--report", d.File("report.json")}) +
                             " | head -1 > '" + d.File("first") + "'; exit ${PIPESTATUS[0]}";
  testing::Exit e = testing::Run("/bin/bash", {"-c", script}, "", d.File("err"));
  const std::string err = ReadFile(d.File("err"));
  ASSERT_TRUE(e.exited);
  EXPECT_EQ(e.code, 0) << err;
  EXPECT_EQ(Count(ReadFile(d.File("first")), "\n"), 1u);
  EXPECT_EQ(Count(err, "--trace: cannot write '/dev/stdout' any more"), 1u) << err;
  EXPECT_NE(err.find(std::strerror(EPIPE)), std::string::npos) << err;
  EXPECT_EQ(nlohmann::json::parse(ReadFile(d.File("report.json")))["frames"], 300);
  EXPECT_NE(ReadFile(d.File("prefs.json")).find("PlayerData"), std::string::npos) << "the quit save ran";
}

// A report path that is a link: a link to a file keeps the link and replaces the file; a link to
// the process's stdout (as /dev/stdout is) writes into the stream, after what is already there,
// and never replaces the link.
TEST(HostileRun, AReportThroughALinkKeepsTheLink) {
  TempDir d;
  WriteFile(d.File("real.json"), "old");
  fs::create_symlink("real.json", d.File("report.json"));
  fs::create_symlink("/proc/self/fd/1", d.File("stdout"));
  testing::Exit e = testing::Run(kBinary, {"--headless", "--data-dir", d.File("data"), "--frames", "2",
                                           "--report", d.File("report.json")});
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(fs::is_symlink(d.File("report.json")));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(d.File("real.json")))["frames"], 2);
  e = testing::Run(
      kBinary, {"--headless", "--data-dir", d.File("data"), "--frames", "3", "--report", d.File("stdout")},
      d.File("out"));
  EXPECT_EQ(e.code, 0);
  EXPECT_TRUE(fs::is_symlink(d.File("stdout")));
  EXPECT_EQ(nlohmann::json::parse(ReadFile(d.File("out")))["frames"], 3);
}

// A hang-up (the terminal closed) ends the run like a quit: saved, exit 0.
TEST(HostileRun, HangUpSavesAndExitsZero) {
  TempDir d;
  const std::string trace = d.File("t.jsonl");
  testing::Child c(kBinary,
                   {"--headless", "--data-dir", d.path(), "--frames", "100000000000", "--trace", trace}, "",
                   d.File("err"));
  ASSERT_TRUE(c.started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ReadFile(trace).find("\"ev\":\"scene\"") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  c.Signal(SIGHUP);
  testing::Exit e = c.Wait();
  ASSERT_TRUE(e.exited) << "killed by signal " << e.code;
  EXPECT_EQ(e.code, 0) << ReadFile(d.File("err"));
  const std::string text = ReadFile(trace);
  const size_t received = text.find("SIGHUP received");
  ASSERT_NE(received, std::string::npos);
  EXPECT_NE(text.find("\"op\":\"save\",\"path\"", received), std::string::npos) << "saved after the signal";
}

// Two runs on one data dir: every analytics and attribution record carries its run's session
// and a UTC wall time, and the two runs' sessions differ.
TEST(HostileRun, QueueRecordsOfTwoRunsCarryDifferentSessionsAndWallTimes) {
  TempDir d;
  for (const char* now : {"2027-01-04 10:00", "2027-01-05 10:00"}) {
    testing::Exit e = testing::Run(
        kBinary, {"--headless", "--data-dir", d.path(), "--frames", "600", "--seed", "3", "--now", now}, "",
        d.File("err"));
    ASSERT_EQ(e.code, 0) << ReadFile(d.File("err"));
  }
  for (const char* queue : {"analytics.jsonl", "attribution.jsonl"}) {
    const auto records = ReadLines(d.File(queue));
    ASSERT_FALSE(records.empty()) << queue;
    std::set<std::string> sessions;
    std::set<std::string> days;
    for (const auto& r : records) {
      ASSERT_TRUE(r.contains("session") && r.contains("wall")) << queue << ": " << r;
      sessions.insert(r["session"].get<std::string>());
      const std::string wall = r["wall"];
      ASSERT_EQ(wall.size(), 20u) << wall;
      EXPECT_EQ(wall[10], 'T');
      EXPECT_EQ(wall.back(), 'Z');
      days.insert(wall.substr(0, 10));
    }
    EXPECT_EQ(sessions.size(), 2u) << queue;
    EXPECT_EQ(days.size(), 2u) << queue << ": the wall time follows --now";
  }
  // The session is written at start, to the log file.
  EXPECT_EQ(Count(ReadFile(d.File("liftshine.log")), ", session "), 2u);
}

// Start-up refusals: one line naming the option, exit 2, nothing run.
TEST(HostileRun, FoldersAndScenesThatCannotServeAreRefusedInOneLine) {
  TempDir d;
  // /proc exists and is a folder in which nobody, root included, can create a file.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--screenshot-dir", "/proc"}, "--screenshot-dir"},
      {{"--scene", "NoSuchScene"}, "--scene: the game has no scene named 'NoSuchScene'"},
  };
  for (const auto& [extra, option] : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", d.File("data"), "--frames", "5"};
    args.insert(args.end(), extra.begin(), extra.end());
    testing::Exit e = testing::Run(kBinary, args, "", d.File("err"));
    const std::string err = ReadFile(d.File("err"));
    EXPECT_EQ(e.code, 2) << option;
    EXPECT_EQ(Count(err, "\n"), 1u) << err;
    EXPECT_NE(err.find(option), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace ls
