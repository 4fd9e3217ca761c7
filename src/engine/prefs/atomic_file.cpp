/*
 * Replaces files through a temporary sibling and cleans up the siblings that dead processes left.
 * WriteFileAtomically goes through create, write, flush, close, rename and directory flush in that
 * order, and the first failing step ends it through one shared lambda. The name format ties it to
 * RemoveStaleTemporaries, which reads the pid back out of it, so the two must change together.
 */
#include "engine/prefs/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/prefs/storage_sync.hpp"

namespace ls {

namespace {

// Reads errno, so call it straight after the failed call, before a close or unlink can overwrite
// it.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

std::string DirectoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, so "window.json" gives the current directory.
  return parent.empty() ? std::string(".") : parent.string();
}

// write may take only part of the data or be interrupted by a signal, hence the loop. Empty
// content succeeds without a write.
bool WriteAll(int fd, const std::string& content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error,
                         bool flushToDisk, DataFolderLanded landed) {
  const std::string tmp = TemporaryPathFor(path);
  auto fail = [&](const std::string& reason, bool unlinkTmp) {
    if (error != nullptr) *error = reason;
    // Callers pass false when there is no temporary to delete: it was not created, or the rename
    // has already consumed it.
    if (unlinkTmp) ::unlink(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Reason("cannot create", tmp), false);
  if (!WriteAll(fd, content)) {
    const std::string r = Reason("cannot write", tmp);
    ::close(fd);
    return fail(r, true);
  }
  // The data must be on disk before the rename makes it visible under the real name.
  if (flushToDisk && ::fsync(fd) != 0) {
    const std::string r = Reason("cannot flush", tmp);
    ::close(fd);
    return fail(r, true);
  }
  // Some file systems report a write error only at close, so this too is checked before the old
  // file is replaced.
  if (::close(fd) != 0) return fail(Reason("cannot close", tmp), true);
  if (::rename(tmp.c_str(), path.c_str()) != 0)
    return fail(Reason("cannot rename " + tmp + " to", path), true);
  if (!flushToDisk) {
    PersistDataFolder(std::move(landed));
    return true;
  }
  // Flush the directory so the rename itself survives a power cut.
  const std::string dir = DirectoryOf(path);
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return fail(Reason("cannot open directory", dir), false);
  const bool synced = ::fsync(dfd) == 0;
  const std::string r = synced ? std::string() : Reason("cannot flush directory", dir);
  ::close(dfd);
  if (!synced) return fail(r, false);
  PersistDataFolder(std::move(landed));
  return true;
}

int RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  fs::directory_iterator it(DirectoryOf(path), ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    // For the target "window.json", "window.json.tmp-123" goes on to the pid check, while
    // "window.json.tmp-12a" is left alone.
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string pidText = name.substr(prefix.size());
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(pidText.c_str(), nullptr, 10);
    // Only leftovers: a process that still runs may be between its write and its rename.
    if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace ls
