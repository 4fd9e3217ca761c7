// Log: the engine's log at information, warning and error levels. Every line goes to each sink:
// stderr (warnings and errors only unless verbose), the data dir's log file and the trace.
// Lines start with the module that speaks ("Prefs: ...") so a reader knows where to look.
// A log file that cannot be written (a full disk) is reported on stderr once per reason.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reason_filter.hpp"

namespace ls {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
  void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
  void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
  void Write(LogLevel level, std::string_view msg);

  // Returns an id for RemoveSink.
  int AddSink(Sink sink);
  void RemoveSink(int id);
  // Info lines reach stderr only when verbose; warnings and errors always do.
  void set_stderrLevel(LogLevel min) { stderrLevel_ = min; }
  void set_stderrEnabled(bool on) { stderrEnabled_ = on; }
  // Appends every line to a file (created if missing). False when the file cannot be opened.
  bool OpenFile(const std::string& path);
  size_t CountAtLeast(LogLevel level) const;

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSink_ = 1;
  LogLevel stderrLevel_ = LogLevel::Warning;
  bool stderrEnabled_ = true;
  std::FILE* file_ = nullptr;
  std::string filePath_;
  ReasonFilter fileFailures_;
  size_t counts_[3] = {0, 0, 0};
  bool writing_ = false;
};

}  // namespace ls
