/*
 * Builds one JSON object per event, then feeds its dumped text to the hash and the file, and the
 * object itself to the listeners. With none of the three in use, Event returns before building
 * anything.
 */
#include "engine/core/trace.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/time.hpp"

namespace ls {

Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Trace::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void Trace::Event(const char* ev, nlohmann::json fields) {
  if (!enabled() && !hashing_) return;
  nlohmann::json line = nlohmann::json::object();
  line["frame"] = time_.frameCount();
  // Rounded to the millisecond so the text is stable across libc float formatting.
  line["t"] = std::round(time_.timeAsDouble() * 1000.0) / 1000.0;
  line["ev"] = ev;
  // Merged last, so a field named frame, t or ev replaces the standard value.
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = std::move(it.value());
  // The replace handler substitutes invalid UTF-8, where the default would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (hashing_)
    for (unsigned char c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
  if (file_ != nullptr) {
    const bool ok =
        std::fputs(text.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!ok) {
      // Read before Close, because fclose may change errno. Closing before the handler runs also
      // means an event traced from inside it does not try this file again.
      const std::string reason = std::strerror(errno);
      Close();
      if (onWriteError_) onWriteError_(reason);
    }
  }
  const auto ls = listeners_;
  for (auto& [id, l] : ls) l(line);
}

int Trace::AddListener(Listener l) {
  listeners_.emplace_back(nextListener_, std::move(l));
  return nextListener_++;
}

void Trace::RemoveListener(int id) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
      listeners_.end());
}

}  // namespace ls
