/*
 * Gathers what happened in a run and writes it out as one JSON object. Level and ad events arrive
 * through a trace listener, while AddFrameTime supplies frame durations and charges each to the
 * level open at that moment, or to the time outside levels. FinishRun has to come before ToJson so
 * that a level still open gets its duration. ToJson changes nothing in the report.
 */
#include "engine/platform/run_report.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/trace.hpp"

namespace ls {

void RunReport::AddAdvert(const std::string& format, const std::string& result, int count) {
  // Unknown formats and results start at 0 through operator[], so the first advert needs no setup.
  adverts_[format][result] += count;
}

RunReport::~RunReport() {
  // The listener captures this, so it must be gone before the report is. The trace in turn has to
  // outlive the report, or be replaced through ListenTo first.
  if (trace_ != nullptr) trace_->RemoveListener(listener_);
}

void RunReport::ListenTo(Trace& trace) {
  // Only one trace is followed at a time; dropping the old listener first also prevents double
  // counting when the same trace is passed again.
  if (trace_ != nullptr) trace_->RemoveListener(listener_);
  trace_ = &trace;
  listener_ = trace.AddListener([this](const nlohmann::json& line) {
    const std::string ev = line.value("ev", "");
    if (ev == "level")
      OnLevelEvent(line);
    else if (ev == "ad")
      OnAdEvent(line);
  });
}

void RunReport::CloseOpenLevel(double t, uint64_t frame) {
  if (!levelOpen_) return;
  Level& l = levels_.back();
  // A won level keeps the time of its win. Created at t=10 and won at t=40, it stays at 30 seconds
  // even if it is destroyed at t=43.
  if (!levelTimed_) {
    l.seconds = std::max(0.0, t - levelStartT_);
    // The frame count is unsigned, so an end frame below the start gives 0 and not a huge wrapped
    // number.
    l.frames = frame >= levelStartFrame_ ? frame - levelStartFrame_ : 0;
  }
  levelOpen_ = false;
}

void RunReport::OnLevelEvent(const nlohmann::json& line) {
  if (!line.is_object() || line.value("ev", "") != "level") return;
  const std::string action = line.value("action", "");
  const double t = line.value("t", 0.0);
  const uint64_t frame = line.value("frame", uint64_t{0});
  if (action == "created") {
    CloseOpenLevel(t, frame);  // a level replaced without a destroy event
    Level l;
    l.number = line.value("number", 0);
    l.authoredLevel = line.value("authored", 0);
    levels_.push_back(l);
    levelOpen_ = true;
    levelTimed_ = false;
    levelStartT_ = t;
    levelStartFrame_ = frame;
  } else if (action == "won" && levelOpen_) {
    // levels_.back() is valid here because levelOpen_ is set only after a level has been pushed.
    // The level stays open after the win, so later frames still count towards its worst frame
    // until it is destroyed.
    Level& l = levels_.back();
    l.won = true;
    l.seconds = std::max(0.0, t - levelStartT_);
    l.frames = frame >= levelStartFrame_ ? frame - levelStartFrame_ : 0;
    levelTimed_ = true;
  } else if (action == "destroyed") {
    CloseOpenLevel(t, frame);
  }
}

void RunReport::OnAdEvent(const nlohmann::json& line) {
  if (!line.is_object() || line.value("ev", "") != "ad") return;
  const auto format = line.find("format");
  const auto op = line.find("op");
  // An ad event with a missing or non-string field is dropped, since get<std::string> would throw
  // on another type.
  if (format == line.end() || op == line.end() || !format->is_string() || !op->is_string()) return;
  AddAdvert(format->get<std::string>(), op->get<std::string>());
}

// Gives a level cut off by the end of the run its seconds and frames; with no level open it does
// nothing.
void RunReport::FinishRun(double t, uint64_t frame) { CloseOpenLevel(t, frame); }

int RunReport::AdvertCount(const std::string& format, const std::string& result) const {
  auto f = adverts_.find(format);
  if (f == adverts_.end()) return 0;
  auto r = f->second.find(result);
  return r == f->second.end() ? 0 : r->second;
}

void RunReport::AddFrameTime(double seconds, double cpuSeconds) {
  // Written as a negated comparison so that NaN, which fails every comparison, is caught along
  // with negative values.
  if (!(seconds >= 0.0)) seconds = 0.0;
  // -1 marks a CPU time that was not measured; it loses every max against a real time, and ToJson
  // writes a negative value as null.
  if (!(cpuSeconds >= 0.0)) cpuSeconds = -1.0;
  if (frameBins_.empty()) frameBins_.assign(kFineBins + kCoarseBins, 0);
  ++frameCount_;
  longestFrame_ = std::max(longestFrame_, seconds);
  worstCpu_ = std::max(worstCpu_, cpuSeconds);
  if (levelOpen_) {
    Level& l = levels_.back();
    l.worstFrame = std::max(l.worstFrame, seconds);
    l.worstFrameCpu = std::max(l.worstFrameCpu, cpuSeconds);
  } else {
    outsideWorst_ = std::max(outsideWorst_, seconds);
    outsideWorstCpu_ = std::max(outsideWorstCpu_, cpuSeconds);
  }
  // slowest_ runs from longest to shortest, so back() is the one to beat. Once the list is full, a
  // frame that only equals it is not added.
  if (slowest_.size() < kSlowestKept || seconds > slowest_.back().seconds) {
    const SlowFrame f{frameCount_ - 1, seconds, cpuSeconds};  // numbered as the trace numbers frames
    // upper_bound places a frame after others of equal length, so the earlier frame stays ahead.
    auto at = std::upper_bound(slowest_.begin(), slowest_.end(), f,
                               [](const SlowFrame& a, const SlowFrame& b) { return a.seconds > b.seconds; });
    slowest_.insert(at, f);
    if (slowest_.size() > kSlowestKept) slowest_.pop_back();
  }
  const double us = seconds * 1e6;
  // Fine bins are one microsecond wide, coarse ones 100, and anything longer is kept as a sample
  // of its own. The 0.5 stops rounding from reaching index kFineBins; a value in that last half
  // microsecond falls into the first coarse bin, as its small negative quotient truncates to 0.
  if (us < kFineBins - 0.5)
    ++frameBins_[static_cast<size_t>(std::llround(us))];
  else if (us < kFineBins + kCoarseBins * 100.0)
    ++frameBins_[static_cast<size_t>(kFineBins + static_cast<int>((us - kFineBins) / 100.0))];
  else
    longFrames_.push_back(static_cast<float>(seconds));
}

RunReport::Percentiles RunReport::FrameTimes() const {
  Percentiles p;
  if (frameCount_ == 0) return p;
  std::vector<float> longest = longFrames_;
  std::sort(longest.begin(), longest.end());
  // Nearest rank: the smallest sample with at least q of all samples at or below it.
  auto rank = [&](double q) {
    const uint64_t n = frameCount_;
    // With 5 frames and q = 0.5, ceil(2.5) gives k = 3, the third shortest frame.
    uint64_t k = static_cast<uint64_t>(std::ceil(q * static_cast<double>(n)));
    k = std::clamp<uint64_t>(k, 1, n);
    uint64_t below = 0;
    for (size_t i = 0; i < frameBins_.size(); ++i) {
      below += frameBins_[i];
      if (below < k) continue;
      const int bin = static_cast<int>(i);
      if (bin < kFineBins) return bin * 1e-6;
      // The coarse bin at kFineBins + 3 holds times 300 to 400 microseconds past the fine range
      // and is reported as 350 past it.
      return (kFineBins + (bin - kFineBins) * 100.0 + 50.0) * 1e-6;  // the middle of a 0.1 ms bin
    }
    // Reached when the bins hold fewer than k frames; below is then the number of binned frames.
    // With 9 binned and 1 long frame, p99 has k = 10 and takes index 0 of the sorted long ones.
    return static_cast<double>(longest[static_cast<size_t>(k - below - 1)]);
  };
  p.p50 = rank(0.50);
  p.p90 = rank(0.90);
  p.p99 = rank(0.99);
  // The maximum is the recorded value itself, not one rounded to a bin.
  p.max = longestFrame_;
  return p;
}

nlohmann::json RunReport::ToJson(uint64_t frames, double gameSeconds, double wallSeconds,
                                 const nlohmann::json& finalRecord) const {
  // For example, 0.0166667 s is 16666.7 microseconds, rounds to 16667 and is written as 16.667.
  auto ms = [](double s) { return std::round(s * 1e6) / 1e3; };  // milliseconds, to the microsecond
  // A CPU time that was not measured is written as null.
  auto cpuMs = [&ms](double s) { return s >= 0.0 ? nlohmann::json(ms(s)) : nlohmann::json(nullptr); };
  nlohmann::json levels = nlohmann::json::array();
  for (const Level& l : levels_)
    levels.push_back({{"number", l.number},
                      {"authored_level", l.authoredLevel},
                      {"won", l.won},
                      {"seconds", l.seconds},
                      {"frames", l.frames},
                      {"worst_frame_ms", ms(l.worstFrame)},
                      {"worst_frame_cpu_ms", cpuMs(l.worstFrameCpu)}});
  nlohmann::json slowest = nlohmann::json::array();
  for (const SlowFrame& f : slowest_)
    slowest.push_back({{"frame", f.frame}, {"ms", ms(f.seconds)}, {"cpu_ms", cpuMs(f.cpuSeconds)}});
  // Starts as an explicit object so that a run without adverts writes {} and not null; the arrays
  // above are made explicit for the same reason.
  nlohmann::json adverts = nlohmann::json::object();
  for (const auto& [format, results] : adverts_)
    for (const auto& [result, n] : results) adverts[format][result] = n;
  const Percentiles p = FrameTimes();
  return {{"frames", frames},
          {"seconds", gameSeconds},
          {"wall_seconds", wallSeconds},
          {"levels", levels},
          {"final_record", finalRecord},
          {"adverts", adverts},
          {"frame_time_ms", {{"p50", ms(p.p50)}, {"p90", ms(p.p90)}, {"p99", ms(p.p99)}, {"max", ms(p.max)}}},
          {"frame_cpu_ms", {{"max", cpuMs(worstCpu_)}}},
          {"outside_levels",
           {{"worst_frame_ms", ms(outsideWorst_)}, {"worst_frame_cpu_ms", cpuMs(outsideWorstCpu_)}}},
          {"slowest_frames", slowest},
          {"exit_code", exitCode_}};
}

}  // namespace ls
