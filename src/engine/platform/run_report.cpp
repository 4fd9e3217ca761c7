#include "engine/platform/run_report.hpp"

#include <algorithm>
#include <cmath>

namespace ls {

void RunReport::AddAdvert(const std::string& format, const std::string& result, int count) {
  adverts_[format][result] += count;
}

int RunReport::AdvertCount(const std::string& format, const std::string& result) const {
  auto f = adverts_.find(format);
  if (f == adverts_.end()) return 0;
  auto r = f->second.find(result);
  return r == f->second.end() ? 0 : r->second;
}

RunReport::Percentiles RunReport::FrameTimes() const {
  Percentiles p;
  if (frameSeconds_.empty()) return p;
  std::vector<float> sorted = frameSeconds_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest sample with at least q of all samples at or below it.
  auto rank = [&](double q) {
    const size_t n = sorted.size();
    size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(n)));
    k = std::clamp<size_t>(k, 1, n);
    return static_cast<double>(sorted[k - 1]);
  };
  p.p50 = rank(0.50);
  p.p90 = rank(0.90);
  p.p99 = rank(0.99);
  p.max = static_cast<double>(sorted.back());
  return p;
}

nlohmann::json RunReport::ToJson(uint64_t frames, double gameSeconds, double wallSeconds,
                                 const nlohmann::json& finalRecord) const {
  nlohmann::json levels = nlohmann::json::array();
  for (const Level& l : levels_)
    levels.push_back({{"number", l.number},
                      {"authored_level", l.authoredLevel},
                      {"won", l.won},
                      {"seconds", l.seconds},
                      {"frames", l.frames}});
  nlohmann::json adverts = nlohmann::json::object();
  for (const auto& [format, results] : adverts_)
    for (const auto& [result, n] : results) adverts[format][result] = n;
  const Percentiles p = FrameTimes();
  auto ms = [](double s) { return std::round(s * 1e6) / 1e3; };  // milliseconds, to the microsecond
  return {{"frames", frames},
          {"seconds", gameSeconds},
          {"wall_seconds", wallSeconds},
          {"levels", levels},
          {"final_record", finalRecord},
          {"adverts", adverts},
          {"frame_time_ms", {{"p50", ms(p.p50)}, {"p90", ms(p.p90)}, {"p99", ms(p.p99)}, {"max", ms(p.max)}}},
          {"exit_code", exitCode_}};
}

}  // namespace ls
