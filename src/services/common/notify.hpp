// Notify<Args...>: a notification with any number of listeners, raised in subscription order, as the
// SDKs' events are. Subscribing the same function twice makes it run twice (the ads debug overlay's
// "initialise" button relies on that). Listeners that can outlive their owner guard themselves with
// a Handle; the notification does not know them.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ls::services {

template <class... Args>
class Notify {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) {
    listeners_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void Remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  // A listener added while raising runs from the next raise on.
  void Raise(Args... args) const {
    const auto copy = listeners_;
    for (auto& [id, fn] : copy) fn(args...);
  }
  bool empty() const { return listeners_.empty(); }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Fn>> listeners_;
  int next_ = 1;
};

}  // namespace ls::services
