// RunReport: what one run of the game did, for --report. The app adds it as an engine system with
// no phases. Levels come from the game's `level` trace events (created / won / destroyed), which
// the app feeds to OnLevelEvent, so the game reports each level once, in the trace; AddLevel adds
// a record directly (tools and tests). Adverts are counted the same way from the `ad` trace events
// (by format and op: load, loaded, load_failed, show, display_failed, hidden, reward, revenue…);
// AddAdvert counts directly. The frame loop adds each frame's wall time (AddFrameTime). The app writes it at
// exit with ToJson; the JSON layout is in docs/app.md. The built-in player may set the process exit code
// (SetExitCode), e.g. 1 when a level was lost.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine_system.hpp"

namespace ls {

class Trace;

class RunReport : public EngineSystem {
 public:
  RunReport() = default;
  ~RunReport() override;
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  struct Level {
    int number = 0;         // the player's level number (currentLevel)
    int authoredLevel = 0;  // 1-based authored template that was played (actualLevel)
    bool won = false;
    double seconds = 0.0;  // game seconds from creation to win (or destruction)
    uint64_t frames = 0;
    // The longest frame while the level was open (from its creation to its destruction), in
    // seconds of wall time and of the game thread's CPU time (-1 when the CPU was not measured).
    double worstFrame = 0.0;
    double worstFrameCpu = -1.0;
  };
  // One of the slowest frames of the run: its number (as the trace numbers frames: 0 is the first
  // frame run) and its times.
  struct SlowFrame {
    uint64_t frame = 0;
    double seconds = 0.0;
    double cpuSeconds = -1.0;
  };
  static constexpr size_t kSlowestKept = 10;
  struct Percentiles {
    double p50 = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0;
  };

  void Tick(Phase) override {}

  void AddLevel(const Level& level) { levels_.push_back(level); }
  // A `level` trace line: "created" opens a record (number, authored, frame and t of creation),
  // "won" marks the open record won and fixes its seconds and frames, "destroyed" closes it
  // (a level left without a win keeps the time until it was destroyed). Other lines are ignored.
  void OnLevelEvent(const nlohmann::json& line);
  // An `ad` trace line with a format: counts one `op` for that format.
  void OnAdEvent(const nlohmann::json& line);
  // Feeds every `level` and `ad` line of this trace to the report, until it is destroyed.
  void ListenTo(Trace& trace);
  // Closes a level still open when the run ends, with the time and frame of the end.
  void FinishRun(double t, uint64_t frame);
  // format: "interstitial", "rewarded", "banner", "app_open", "native", "collapse", ...;
  // result: "loaded", "load_failed", "shown", "display_failed", "rewarded", "hidden", ...
  void AddAdvert(const std::string& format, const std::string& result, int count = 1);
  // One frame's wall time. Kept as counts per microsecond up to 100 ms, per 0.1 ms up to 10 s,
  // longer frames as they are: the percentiles are exact to the microsecond the report prints
  // below 100 ms, to 0.1 ms above, and a run of any length holds under a megabyte for them.
  // `cpuSeconds` is the CPU time the game thread spent in the frame (negative: not measured); the
  // open level's worst frame and the run's slowest frames keep both.
  void AddFrameTime(double seconds, double cpuSeconds = -1.0);

  void SetExitCode(int code) { exitCode_ = code; }
  int exitCode() const { return exitCode_; }

  const std::vector<Level>& levels() const { return levels_; }
  int AdvertCount(const std::string& format, const std::string& result) const;
  // Nearest-rank percentiles of the measured frame times, in seconds (all 0 with no frames).
  Percentiles FrameTimes() const;
  // The kSlowestKept frames of the longest wall time so far, the slowest first.
  const std::vector<SlowFrame>& slowestFrames() const { return slowest_; }
  // The longest CPU time of a frame (-1 when none was measured).
  double worstFrameCpu() const { return worstCpu_; }
  // The longest frame while no level was open (the splash, the main panel, between levels), in
  // wall and CPU seconds (-1 when not measured).
  double worstOutsideLevels() const { return outsideWorst_; }
  double worstOutsideLevelsCpu() const { return outsideWorstCpu_; }

  // The summary; the caller supplies what only it knows (frames run, game seconds, the final
  // player record as stored, or null). gameSeconds is the clock time the run lasted.
  nlohmann::json ToJson(uint64_t frames, double gameSeconds, double wallSeconds,
                        const nlohmann::json& finalRecord) const;

 private:
  void CloseOpenLevel(double t, uint64_t frame);
  std::vector<Level> levels_;
  // The level being played: its record is levels_.back() while open.
  bool levelOpen_ = false;
  bool levelTimed_ = false;  // seconds and frames already fixed by its win
  double levelStartT_ = 0.0;
  uint64_t levelStartFrame_ = 0;
  std::map<std::string, std::map<std::string, int>> adverts_;
  static constexpr int kFineBins = 100000;   // 1 us each: 0 to 100 ms
  static constexpr int kCoarseBins = 99000;  // 0.1 ms each: 100 ms to 10 s
  std::vector<uint32_t> frameBins_;          // kFineBins + kCoarseBins counts, once a frame came
  std::vector<float> longFrames_;            // seconds, 10 s and over
  uint64_t frameCount_ = 0;
  double longestFrame_ = 0.0;
  double worstCpu_ = -1.0;
  double outsideWorst_ = 0.0;
  double outsideWorstCpu_ = -1.0;
  std::vector<SlowFrame> slowest_;
  int exitCode_ = 0;
  Trace* trace_ = nullptr;
  int listener_ = 0;
};

}  // namespace ls
