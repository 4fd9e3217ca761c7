// ReasonFilter: lets a writer that keeps failing (a full disk, a closed pipe) log one line per
// distinct reason instead of one per attempt. Pass tells whether a reason differs from the last
// one let through; Clear after a success, so the next failure is told again.
#pragma once

#include <string>
#include <utility>

namespace ls {

class ReasonFilter {
 public:
  // True when `reason` is new (and remembers it); false when it repeats the last one.
  bool Pass(std::string reason) {
    if (failing_ && reason == last_) return false;
    last_ = std::move(reason);
    failing_ = true;
    return true;
  }
  void Clear() {
    failing_ = false;
    last_.clear();
  }
  bool failing() const { return failing_; }
  const std::string& last() const { return last_; }

 private:
  std::string last_;
  bool failing_ = false;
};

}  // namespace ls
