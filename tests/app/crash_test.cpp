// SIGKILL at any moment of a save never leaves a torn store: the file on disk is always a whole
// store, the one before the save or the one after it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/dev_save_loop.hpp"
#include "app/process.hpp"
#include "engine/prefs/prefs.hpp"
#include "support/temp_dir.hpp"

namespace ls {
namespace {

using testing::ReadFile;
using testing::TempDir;
namespace fs = std::filesystem;

struct Check {
  int counter = -1;   // -1: no file yet
  std::string error;  // "" when the store is whole and its values agree
};

// The values are functions of the counter, so a file mixing two saves shows up too.
Check CheckStore(const std::string& path) {
  Check c;
  std::error_code ec;
  if (!fs::exists(path, ec)) return c;
  const std::string text = ReadFile(path);
  std::map<std::string, Prefs::Value> values;
  if (!Prefs::Parse(text, &values, &c.error)) {
    c.error = "torn store (" + c.error + "): " + text.substr(0, 120);
    return c;
  }
  auto counter = values.find(app::kDevCounterKey);
  auto textValue = values.find(app::kDevTextKey);
  auto floatValue = values.find(app::kDevFloatKey);
  if (counter == values.end() || textValue == values.end() || floatValue == values.end()) {
    c.error = "store without the save-loop keys";
    return c;
  }
  c.counter = std::get<int>(counter->second);
  if (std::get<std::string>(textValue->second) != app::DevSaveLoopText(c.counter) ||
      std::get<float>(floatValue->second) != app::DevSaveLoopFloat(c.counter))
    c.error = "values from two saves (counter " + std::to_string(c.counter) + ")";
  return c;
}

struct WorkerResult {
  std::vector<std::string> failures;
  int kills = 0;    // children still running when killed
  int midSave = 0;  // kills that left a temporary file: the kill fell inside a save
  int lastCounter = -1;
};

// One data dir, `iterations` runs each killed at a random moment.
WorkerResult Torture(int worker, int iterations) {
  WorkerResult r;
  TempDir d;
  const std::string store = d.File("prefs.json");
  std::mt19937 rng(1000u + static_cast<unsigned>(worker));  // fixed: a failure replays the same kill times
  for (int i = 0; i < iterations && r.failures.empty(); ++i) {
    testing::Child c(LIFTSHINE_BINARY, {"--headless", "--data-dir", d.path(), "--dev-save-loop"});
    if (!c.started()) {
      r.failures.push_back("cannot start " LIFTSHINE_BINARY);
      break;
    }
    // Most kills land in the save loop (after this run's first save); every fourth one at any
    // moment from the start, the load and the clean-up of leftovers included.
    if (i % 4 != 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (CheckStore(store).counter <= r.lastCounter && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    c.Signal(SIGKILL);
    const testing::Exit e = c.Wait();
    if (!e.exited && e.code == SIGKILL) ++r.kills;
    for (const auto& f : fs::directory_iterator(d.path()))
      if (f.path().filename().string().rfind("prefs.json.tmp-", 0) == 0) ++r.midSave;
    const Check now = CheckStore(store);
    const std::string where = "worker " + std::to_string(worker) + " iteration " + std::to_string(i) + ": ";
    if (!now.error.empty()) r.failures.push_back(where + now.error);
    // A finished save is never undone: the counter only grows.
    if (now.counter < r.lastCounter)
      r.failures.push_back(where + "counter went back from " + std::to_string(r.lastCounter) + " to " +
                           std::to_string(now.counter));
    r.lastCounter = now.counter;
  }
  return r;
}

TEST(Crash, SigkillDuringSavesNeverTearsTheStore) {
  // Independent data dirs side by side, so 200 kills take a few seconds of process start-ups.
  constexpr int kWorkers = 8, kIterations = 25;
  std::vector<WorkerResult> results(kWorkers);
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkers; ++w)
    threads.emplace_back([&results, w] { results[w] = Torture(w, kIterations); });
  for (auto& t : threads) t.join();
  int midSave = 0;
  for (int w = 0; w < kWorkers; ++w) {
    const WorkerResult& r = results[w];
    for (const std::string& f : r.failures) ADD_FAILURE() << f;
    EXPECT_EQ(r.kills, kIterations) << "worker " << w << ": the process must still run when it is killed";
    // Three runs in four waited for a save of their own before the kill.
    EXPECT_GE(r.lastCounter, kIterations * 3 / 4) << "worker " << w;
    midSave += r.midSave;
  }
  // The kills really fell inside saves (between writing the temporary file and the rename).
  EXPECT_GT(midSave, 0);
  std::printf("%d of %d kills fell inside a save\n", midSave, kWorkers * kIterations);
}

}  // namespace
}  // namespace ls
