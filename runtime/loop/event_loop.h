// The one event loop everything in the game runs on: frame ticks, timeouts,
// intervals, timer objects, posted completions and input dispatches, handled
// one at a time on one thread.
//
// Ordering: what is due fires in order of due time, then in order of
// scheduling. Work scheduled while a callback runs is queued and runs in a
// later dispatch, never inside the current one.
//
// Owners: every scheduled item has an owner (the shell, a loaded movie, a
// display object). Owners form a tree; releasing an owner cancels everything
// it and its descendants scheduled, and nothing of theirs runs afterwards.
//
// Clocks: in virtual mode time moves only through advance(), which fires
// everything that falls due on the way, frames and timers interleaved; tests
// and the headless driver use it. In real mode time follows the machine's
// steady clock and runOnce() waits for the next due item; the window uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/callback.h"

namespace rt {

using OwnerId = std::uint64_t;
using TimerHandle = std::uint32_t;  // 0 is never a valid handle

enum class ClockMode { Virtual, Real };

// A calendar date and time of day in the loop's time zone.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 = Sunday
};

class EventLoop {
 public:
  using Task = std::function<void()>;

  // startEpochMs: the wall-clock time at start (virtual mode); real mode reads
  // the system clock and ignores it.
  explicit EventLoop(ClockMode mode = ClockMode::Virtual, double startEpochMs = 0);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  ClockMode mode() const;

  // ---- clocks ----
  // Milliseconds since the loop started (fractional).
  double nowMs() const;
  // Whole milliseconds since start, as the game's getTimer() reads it.
  std::int32_t getTimer() const;
  // Wall time in milliseconds since the Unix epoch.
  double epochMs() const;
  // Virtual mode: moves the wall clock to a new time without firing anything
  // (a clock change, not the passage of time).
  void setEpochMs(double epochMs);
  // The time zone for local dates ("UTC", "Europe/Berlin", ...; empty = system zone).
  void setTimeZone(const std::string& zone);
  const std::string& timeZone() const;
  LocalDateTime localDateTime() const;
  LocalDateTime localDateTime(double epochMs) const;

  // ---- owners ----
  OwnerId rootOwner() const;
  // A new owner below parent. Scheduling for a released owner does nothing.
  OwnerId createOwner(OwnerId parent);
  // Cancels everything the owner and its descendants scheduled and releases them.
  void releaseOwner(OwnerId owner);
  bool ownerAlive(OwnerId owner) const;

  // ---- timeouts and intervals ----
  // Runs task once, delayMs from now. Returns a handle for clearTimeout (0 when
  // the owner is released).
  TimerHandle setTimeout(OwnerId owner, double delayMs, Task task);
  void clearTimeout(TimerHandle handle);
  // Runs task every delayMs until cleared.
  TimerHandle setInterval(OwnerId owner, double delayMs, Task task);
  void clearInterval(TimerHandle handle);
  // Runs task on the next turn of the loop, at no extra time (completions of
  // local loads are delivered so).
  void post(OwnerId owner, Task task);
  bool isScheduled(TimerHandle handle) const;

  // ---- frames ----
  // Frames per second; fractional rates allowed (0.1 in the background). The
  // next frame falls one new period after the change.
  void setFrameRate(double fps);
  double frameRate() const;
  // Called once at each frame tick, as one dispatch.
  void setFrameHandler(Task handler);
  std::uint64_t frameCount() const;

  // ---- dispatch ----
  // Runs task now as one dispatch, then the dispatch-end hooks. Input events
  // enter the game this way. Nested calls run inline and end with the outer one.
  void dispatch(const Task& task);
  bool inDispatch() const;
  // Called after every dispatch (timeline bookkeeping that waits for the end of
  // the current dispatch uses this). Returns an id for removal.
  std::uint64_t addDispatchEndHook(Task hook);
  void removeDispatchEndHook(std::uint64_t id);

  // Polled at every step of advance() and every turn of runOnce(), outside of
  // any dispatch: network clients deliver what has arrived from here.
  std::uint64_t addPoller(Task poller);
  void removePoller(std::uint64_t id);

  // ---- driving ----
  // Virtual mode: moves time forward by ms, firing everything due on the way in
  // order, with the clock set to each item's due time while it runs.
  void advance(double ms);
  // Runs what is due now (posted work included) without moving time.
  void runDue();
  // Real mode: waits at most maxWaitMs for the next due item, then runs what is due.
  void runOnce(double maxWaitMs);
  // Due time (ms since start) of the next scheduled item, if any.
  std::optional<double> nextDueMs() const;
  // Number of scheduled items (timeouts, intervals, timers, posted tasks; not frames).
  std::size_t pendingCount() const;

  void requestQuit();
  bool quitRequested() const;

 private:
  friend class Timer;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A repeating timer object with listeners, as the game's one-second timers are.
// It fires every delay while running; with a repeat count it stops after that
// many ticks and then calls its complete listeners. Adding the same listener
// twice has no effect.
class Timer {
 public:
  using Listener = Callback<Timer&>;

  Timer(EventLoop& loop, OwnerId owner, double delayMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void addListener(const Listener& listener);
  void removeListener(const Listener& listener);
  bool hasListener(const Listener& listener) const;
  void addCompleteListener(const Listener& listener);
  void removeCompleteListener(const Listener& listener);

  void start();
  void stop();
  // Stops and sets the tick count back to 0.
  void reset();
  bool running() const;
  int currentCount() const;
  int repeatCount() const;
  void setRepeatCount(int count);
  double delay() const;
  void setDelay(double delayMs);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace rt
