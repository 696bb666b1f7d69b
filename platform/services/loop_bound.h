// The event-loop footing of a service implementation: an owner of its own on
// the loop, so that everything it scheduled is cancelled when it goes away,
// and the two ways it delivers outcomes (next turn, or after a delay).
//
// The loop must outlive every service made on it.
#pragma once

#include <utility>

#include "runtime/loop/event_loop.h"

namespace plat {

class LoopBound {
 public:
  LoopBound(const LoopBound&) = delete;
  LoopBound& operator=(const LoopBound&) = delete;

  rt::EventLoop& loop() const { return loop_; }
  rt::OwnerId owner() const { return owner_; }

 protected:
  explicit LoopBound(rt::EventLoop& loop) : loop_(loop), owner_(loop.createOwner(loop.rootOwner())) {}
  LoopBound(rt::EventLoop& loop, rt::OwnerId parent) : loop_(loop), owner_(loop.createOwner(parent)) {}
  ~LoopBound() {
    if (loop_.ownerAlive(owner_)) loop_.releaseOwner(owner_);
  }

  // Runs task on the next turn of the loop.
  void deliver(rt::EventLoop::Task task) const { loop_.post(owner_, std::move(task)); }
  // Runs task delayMs from now.
  rt::TimerHandle deliverAfter(double delayMs, rt::EventLoop::Task task) const {
    return loop_.setTimeout(owner_, delayMs, std::move(task));
  }

 private:
  rt::EventLoop& loop_;
  rt::OwnerId owner_;
};

}  // namespace plat
