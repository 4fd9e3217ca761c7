#include "services/common/jsonl_queue.hpp"

#include <fcntl.h>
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
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0 && log_ != nullptr) {
    log_->Error(module_ + ": cannot open queue '" + path_ + "': " + std::strerror(errno) +
                "; records are kept in memory only");
  }
}

JsonlQueue::~JsonlQueue() {
  if (fd_ >= 0) ::close(fd_);
}

bool JsonlQueue::WriteLine(const std::string& line) {
  // Where the file ended, so a line cut short (a full disk) can be taken back: the queue never
  // holds half a record that a later line would run into.
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      if (end >= 0 && ::ftruncate(fd_, end) != 0) {
        // The device cannot be cut back (/dev/full, a pipe): nothing more to undo.
      }
      errno = err;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return ::fsync(fd_) == 0 || errno == EINVAL;  // EINVAL: a pipe or device that cannot sync
}

bool JsonlQueue::Append(const nlohmann::json& record) {
  records_.push_back(record);
  if (fd_ < 0) return path_.empty();
  if (records_.size() > kKeptWithFile) records_.erase(records_.begin());
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const bool ok = WriteLine(line);
  if (ok) {
    failures_.Clear();
  } else {
    // Once per reason: a full disk would otherwise log every record of the run.
    const std::string reason = std::strerror(errno);
    if (failures_.Pass(reason) && log_ != nullptr)
      log_->Error(module_ + ": cannot write to queue '" + path_ + "': " + reason);
  }
  return ok;
}

}  // namespace ls::services
