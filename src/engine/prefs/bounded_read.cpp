/*
 * Pulls a file into a string in 64 KiB pieces and gives up once the running total passes the
 * caller's cap, so a file without an end costs at most one piece beyond it.
 */
#include "engine/prefs/bounded_read.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ls {

std::string SizeText(size_t bytes) {
  // Only exact multiples get a larger unit: 1536 gives "1536 bytes", not a rounded KiB figure.
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

bool ReadFileBounded(const std::string& path, size_t maxBytes, std::string* text, std::string* reason) {
  text->clear();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    *reason = "it is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *reason = std::string("it cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  char buf[64 * 1024];
  while (in) {
    in.read(buf, sizeof buf);
    text->append(buf, static_cast<size_t>(in.gcount()));
    if (text->size() > maxBytes) {
      *reason = "it is larger than " + SizeText(maxBytes);
      text->clear();
      return false;
    }
  }
  // Reaching the end sets eof and fail but not bad, so a normal end is not taken for an error.
  if (in.bad()) {
    *reason = "it cannot be read";
    return false;
  }
  return true;
}

}  // namespace ls
