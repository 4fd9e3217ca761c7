// TimedQueue: SDK results waiting for their moment. A service pushes a callback with the time it is
// due (the engine's unscaled seconds, so virtual in headless runs and unaffected by time scale) and
// drains the queue in the Messages phase; every result therefore reaches the game on the main
// thread, in due-time order, ties in push order.
#pragma once

#include <functional>
#include <vector>

namespace ls::services {

class TimedQueue {
 public:
  void Push(double due, std::function<void()> fn) { items_.push_back({due, seq_++, std::move(fn)}); }
  // Runs every item due at or before now. Items pushed while running wait for the next call.
  void RunDue(double now);
  size_t size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  struct Item {
    double due;
    unsigned long long seq;
    std::function<void()> fn;
  };
  std::vector<Item> items_;
  unsigned long long seq_ = 0;
};

}  // namespace ls::services
