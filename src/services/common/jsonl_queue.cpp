#include "services/common/jsonl_queue.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"

namespace ls::services {

JsonlQueue::JsonlQueue(std::string module, std::string path, Log* log)
    : module_(std::move(module)), path_(std::move(path)), log_(log) {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  file_ = std::fopen(path_.c_str(), "a");
  if (file_ == nullptr && log_ != nullptr) {
    log_->Error(module_ + ": cannot open queue '" + path_ + "': " + std::strerror(errno) +
                "; records are kept in memory only");
    reported_ = true;
  }
}

JsonlQueue::~JsonlQueue() {
  if (file_ != nullptr) std::fclose(file_);
}

bool JsonlQueue::Append(const nlohmann::json& record) {
  records_.push_back(record);
  if (file_ == nullptr) return path_.empty();
  if (records_.size() > kKeptWithFile) records_.erase(records_.begin());
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
  ok = ok && std::fflush(file_) == 0;
  ok = ok && ::fsync(::fileno(file_)) == 0;
  if (!ok && !reported_ && log_ != nullptr) {
    log_->Error(module_ + ": cannot write to queue '" + path_ + "': " + std::strerror(errno));
    reported_ = true;
  }
  return ok;
}

}  // namespace ls::services
