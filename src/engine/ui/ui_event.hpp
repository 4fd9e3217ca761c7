// UiEvent: the listener list behind a button's onClick. Listeners run in the order they were
// added, from a copy of the list, so a listener may add or remove listeners (even all of them)
// while the event runs. A listener added with an owner is skipped and dropped once the owner is gone.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

namespace ls {

class UiEvent {
 public:
  using Fn = std::function<void()>;
  // Returns an id for RemoveListener.
  int AddListener(Fn fn) { return Add(Handle<Object>(), false, std::move(fn)); }
  int AddListener(Handle<Object> owner, Fn fn) { return Add(owner, true, std::move(fn)); }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke() {
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner.IsAlive(); });
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now)
      if (!l.owned || l.owner.IsAlive()) l.fn();
  }

 private:
  struct Listener {
    int id = 0;
    Handle<Object> owner;
    bool owned = false;
    Fn fn;
  };
  int Add(Handle<Object> owner, bool owned, Fn fn) {
    listeners_.push_back({nextId_, owner, owned, std::move(fn)});
    return nextId_++;
  }
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace ls
