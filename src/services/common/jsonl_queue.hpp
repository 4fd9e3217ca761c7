// JsonlQueue: an append-only JSON Lines file (analytics events, attribution records). Every
// accepted record is written as one line and flushed to the disk (fflush + fsync) before Append
// returns, so a crash never loses a record that was accepted; a line cut short by a full disk is
// cut off again, so the file never holds half a record. A file that cannot be opened is
// reported once (module name and path) and the records are then kept in memory only; a write
// that fails (a full disk) is reported with its reason once, and again only when the reason
// changes or after a write went through.
// `records()` holds what this run appended, for tests: every record of a queue without a file
// (memory only), the last kKeptWithFile of one with a file, whose records live on the disk: a
// long run must not grow by every analytics event it ever sent.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/reason_filter.hpp"

namespace ls {
class Log;
}

namespace ls::services {

class JsonlQueue {
 public:
  // An empty path keeps the queue in memory only.
  JsonlQueue(std::string module, std::string path, Log* log);
  ~JsonlQueue();
  JsonlQueue(const JsonlQueue&) = delete;
  JsonlQueue& operator=(const JsonlQueue&) = delete;

  static constexpr size_t kKeptWithFile = 64;
  // False when the line could not be written to the file (it is still kept in memory).
  bool Append(const nlohmann::json& record);
  const std::vector<nlohmann::json>& records() const { return records_; }
  const std::string& path() const { return path_; }

 private:
  std::string module_;
  std::string path_;
  Log* log_ = nullptr;
  // Appends one whole line and flushes it to the disk; a line cut short is taken back.
  bool WriteLine(const std::string& line);
  int fd_ = -1;
  ReasonFilter failures_;
  std::vector<nlohmann::json> records_;
};

}  // namespace ls::services
