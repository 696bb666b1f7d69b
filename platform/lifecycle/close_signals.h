// SIGINT (Ctrl-C in the terminal) and SIGTERM as close requests. While a
// CloseSignals lives, either signal no longer ends the process at once: it
// is noted, and (with a loop) at the loop's next poll (every step of
// advance(), every turn of runOnce()) the close action runs, once, so that
// the game ends as the window's close request ends it. A blocking read of standard input is
// interrupted by the signal (the handlers do not restart system calls), so
// that a driver waiting for its next command sees it too.
//
// One instance at a time; its destruction puts back the handlers it found.
#pragma once

#include <csignal>
#include <cstdint>
#include <functional>

namespace rt {
class EventLoop;
}

namespace plat {

class CloseSignals {
 public:
  // Only notes the signals; the owner asks received() where it waits.
  CloseSignals();
  // Notes them and runs onClose at the loop's next poll after one arrives.
  CloseSignals(rt::EventLoop& loop, std::function<void()> onClose);
  ~CloseSignals();
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

  // Whether SIGINT or SIGTERM arrived since this instance was made.
  static bool received();
  // Runs the close action now if a signal arrived and it has not run yet.
  void check();

 private:
  rt::EventLoop* loop_ = nullptr;
  std::function<void()> onClose_;
  std::uint64_t poller_ = 0;
  bool closed_ = false;
  struct sigaction oldInt_{}, oldTerm_{};
};

}  // namespace plat
