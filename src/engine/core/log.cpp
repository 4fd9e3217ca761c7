/*
 * Counts each line by level, then passes it to stderr, to the log file if one is open, and last to
 * the registered sinks. Write does all the output, and the other methods only set up where it goes
 * or read the counts. The file is flushed after each line, so a failed write shows at once.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ls {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

Log::Log() = default;

Log::~Log() {
  if (file_ != nullptr) std::fclose(file_);
}

void Log::Write(LogLevel level, std::string_view msg) {
  ++counts_[static_cast<int>(level)];
  if (stderrEnabled_ && level >= stderrLevel_) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(msg.size()), msg.data());
  }
  if (file_ != nullptr) {
    const bool ok = std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(msg.size()),
                                 msg.data()) >= 0 &&
                    std::fflush(file_) == 0;
    if (ok) {
      fileFailures_.Clear();
    } else {
      // The log cannot log about itself: stderr, once per reason (a full disk fails every line).
      if (fileFailures_.Pass(std::strerror(errno)))
        std::fprintf(stderr, "[error] Log: cannot write the log file %s: %s\n", filePath_.c_str(),
                     fileFailures_.last().c_str());
      std::clearerr(file_);
    }
  }
  if (writing_) return;  // a sink that logs must not recurse into the sinks
  writing_ = true;
  // Iterates over a copy, so a sink may add or remove sinks while it runs; one removed meanwhile
  // still gets this line.
  const auto sinks = sinks_;
  for (auto& [id, sink] : sinks) sink(level, msg);
  writing_ = false;
}

int Log::AddSink(Sink sink) {
  sinks_.emplace_back(nextSink_, std::move(sink));
  return nextSink_++;
}

void Log::RemoveSink(int id) {
  sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](auto& s) { return s.first == id; }),
               sinks_.end());
}

bool Log::OpenFile(const std::string& path) {
  // The old file is closed before the new one is tried, so a failed open leaves no log file at
  // all.
  if (file_ != nullptr) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
  filePath_ = path;
  fileFailures_.Clear();
  return file_ != nullptr;
}

// With counts of 5, 2 and 1, asking for Warning starts at index 1 and gives 3.
size_t Log::CountAtLeast(LogLevel level) const {
  size_t n = 0;
  for (int i = static_cast<int>(level); i < 3; ++i) n += counts_[i];
  return n;
}

}  // namespace ls
