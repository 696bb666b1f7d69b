// A list of listeners for one kind of service event.
//
// Listeners are rt::Callback values, so adding the same handler twice keeps
// one registration and removing finds the one that was added. Services emit
// only from tasks they scheduled on the event loop, never inside the call
// that asked for the outcome.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "runtime/core/callback.h"

namespace plat {

template <class... Args>
class Signal {
 public:
  using Listener = rt::Callback<Args...>;

  void add(const Listener& listener) {
    if (!listener || has(listener)) return;
    listeners_.push_back(listener);
  }
  void remove(const Listener& listener) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.sameAs(listener); }),
        listeners_.end());
  }
  bool has(const Listener& listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.sameAs(listener); });
  }
  void clear() { listeners_.clear(); }
  std::size_t size() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  // Calls every listener registered when the emission begins and still
  // registered when its turn comes (a listener may remove another).
  void emit(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
      if (has(l)) l(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace plat
