// The one event loop everything in the game runs on: frame ticks, timeouts,
// intervals, timer objects, posted completions and input dispatches, handled
// one at a time on one thread.
//
// Ordering: what is due fires in order of due time, then in order of
// scheduling. Work scheduled while a callback runs is queued and runs in a
// later dispatch, never inside the current one.
//
// Ties: every scheduled occurrence takes a place in one sequence at the
// moment it is scheduled, and items due at the same instant run in that
// sequence. This holds between frames and timers too. A repeating item
// (frame tick, interval, timer object) schedules its next occurrence as its
// current one begins, before its callback runs, so the next occurrence comes
// before anything the callback schedules for the same instant. The first
// frame is scheduled when the loop is made, and each frame-rate change
// schedules the next frame anew.
//
// Owners: every scheduled item has an owner (the shell, a loaded movie, a
// display object). Owners form a tree; releasing an owner cancels everything
// it and its descendants scheduled, and nothing of theirs runs afterwards,
// even what was already due in the same step. Releasing the root owner
// cancels everything and releases all other owners; the root stays alive.
//
// Clocks: in virtual mode time moves only through advance(), which fires
// everything that falls due on the way, frames and timers interleaved; tests
// and the headless driver use it. In real mode time follows the machine's
// steady clock and runOnce() waits for the next due item; the window uses it.
// In real mode a repeating item that falls more than one period behind (the
// machine was suspended) continues one period after now rather than firing
// all it missed.
//
// Delays: a delay that is negative or not a number counts as 0, and a
// repeating item's period as at least 1 ms, so that nothing can hold time
// still; an infinite delay never falls due.
//
// Errors: an exception that escapes a callback ends that callback only. It is
// reported (on the log unless setErrorReporter says otherwise) and the
// loop goes on with the next one.
//
// Re-entry: advance(), runDue() and runOnce() do nothing when called from
// inside a dispatch or a poller.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/callback.h"
#include "runtime/loop/local_time.h"

namespace rt {

using OwnerId = std::uint64_t;
using TimerHandle = std::uint32_t;  // 0 is never a valid handle

enum class ClockMode { Virtual, Real };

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
  // (a clock change, not the passage of time). Real mode ignores it.
  void setEpochMs(double epochMs);
  // The time zone for local dates ("UTC", "Europe/Berlin", ...; empty = system
  // zone; an unknown name reads as UTC). See local_time.h.
  void setTimeZone(const std::string& zone);
  const std::string& timeZone() const;
  LocalDateTime localDateTime() const;
  LocalDateTime localDateTime(double epochMs) const;

  // ---- owners ----
  OwnerId rootOwner() const;
  // A new owner below parent. Scheduling for a released owner does nothing.
  // Below a released (or unknown) parent the new owner is released from the
  // start.
  OwnerId createOwner(OwnerId parent);
  // Cancels everything the owner and its descendants scheduled and releases them.
  void releaseOwner(OwnerId owner);
  bool ownerAlive(OwnerId owner) const;

  // ---- timeouts and intervals ----
  // Runs task once, delayMs from now. Returns a handle for clearTimeout (0 when
  // the owner is released). Handles are never 0 and never one that is still
  // live. clearTimeout and clearInterval each clear either kind; clearing a
  // handle that is not live does nothing. A timeout is no longer scheduled
  // once its callback has begun.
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
  // next frame falls one new period after the change. Starts at 24. Setting
  // the current rate again changes nothing; a rate that is not a positive
  // number is ignored; rates above 1000 count as 1000.
  void setFrameRate(double fps);
  double frameRate() const;
  // Called once at each frame tick, as one dispatch. Frames tick, and count,
  // with no handler too. Setting it from inside the handler takes effect at
  // the next frame.
  void setFrameHandler(Task handler);
  std::uint64_t frameCount() const;
  // Virtual mode only: asked before a frame tick; when it answers true the
  // frame would change nothing (nothing moves, nothing listens for frames),
  // and the frames up to the next scheduled item, or to the end of the
  // advance, are counted (frameCount, their times) without running the frame
  // handler or the pollers for each. Nothing runs between them that could
  // change the answer. Empty: every frame runs.
  void setQuietFrames(std::function<bool()> quiet);
  // Due time (ms since start) of the next frame tick.
  double nextFrameDueMs() const;

  // ---- dispatch ----
  // Runs task now as one dispatch, then the dispatch-end hooks. Input events
  // enter the game this way. Nested calls run inline and end with the outer one.
  void dispatch(const Task& task);
  bool inDispatch() const;
  // Called after every dispatch (timeline bookkeeping that waits for the end of
  // the current dispatch uses this). Returns an id for removal. The hooks run
  // once per outermost dispatch, in the order added, still inside the
  // dispatch (inDispatch() is true and a dispatch() they make runs inline). A
  // hook added while they run first runs at the next dispatch's end; a hook
  // removed while they run does not run after its removal.
  std::uint64_t addDispatchEndHook(Task hook);
  void removeDispatchEndHook(std::uint64_t id);

  // Polled at every step of advance() and every turn of runOnce(), outside of
  // any dispatch: network clients deliver what has arrived from here (by
  // post() or dispatch()). A step is one dispatch of a due item; pollers run
  // before each, and again when advance() reaches its end time, so that work
  // they post then still runs within the call.
  std::uint64_t addPoller(Task poller);
  void removePoller(std::uint64_t id);

  // ---- driving ----
  // Virtual mode: moves time forward by ms, firing everything due on the way in
  // order, with the clock set to each item's due time while it runs. Work that
  // falls due at the end time runs too. A negative, infinite or NaN ms counts
  // as 0. Real mode: the same as runDue().
  void advance(double ms);
  // Runs what is due now (posted work included) without moving time. In real
  // mode "now" is read once at the start; what is scheduled during the call
  // for later than that runs at the next turn.
  void runDue();
  // Real mode: waits at most maxWaitMs for the next due item or frame, then
  // runs what is due. This is the only place the loop sleeps. Virtual mode:
  // moves the clock to the next due item or frame, at most maxWaitMs on, and
  // runs what is due then.
  void runOnce(double maxWaitMs);
  // Due time (ms since start) of the next scheduled item (not frames: see
  // nextFrameDueMs), if any.
  std::optional<double> nextDueMs() const;
  // Number of scheduled items (timeouts, intervals, timers, posted tasks; not frames).
  std::size_t pendingCount() const;

  // A flag for the driver of the loop; the loop itself goes on running.
  void requestQuit();
  bool quitRequested() const;

  // Where exceptions escaping callbacks are reported (the message of a
  // std::exception, or "unknown exception"). Empty restores the default,
  // the log.
  void setErrorReporter(std::function<void(const std::string&)> reporter);

 private:
  friend class Timer;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A repeating timer object with listeners, as the game's one-second timers are.
// It fires every delay while running; with a repeat count it stops after that
// many ticks and then calls its complete listeners. Adding the same listener
// twice has no effect.
//
// A tick is one dispatch: the count goes up, the listeners run in the order
// added, then (on the last tick of a repeat count) the complete listeners.
// The listeners of a tick are those attached when it began; stopping the
// timer from a listener lets the tick's other listeners run, but destroying
// the timer or releasing its owner ends the tick at once.
//
// Releasing the owner stops the timer and start() then does nothing; so does
// start() after the repeat count is reached, until reset(). The timer may
// outlive its loop: it then does nothing.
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
  // 0 = without end.
  int repeatCount() const;
  // A count at or below the ticks already made stops a running timer (without
  // the complete listeners). Negative counts count as 0.
  void setRepeatCount(int count);
  // At least 1 ms.
  double delay() const;
  // Changing the delay of a running timer starts its period anew from now.
  void setDelay(double delayMs);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace rt
