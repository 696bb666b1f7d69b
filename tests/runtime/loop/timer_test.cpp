/*
 * Drives rt::Timer by moving an event loop's time by hand, so the expected ticks are exact times.
 * A test attaches listeners that count or log, starts the timer, advances the loop and compares
 * the outcome with literals. Some tables build a fresh loop and timer for each case, while
 * StartStopReset carries one timer through its steps, so the order of its rows matters. Several
 * tests change the timer, its owner or its loop while a tick is running or pending, to pin down
 * which listeners may still be called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/loop/event_loop.h"
#include "schedule_script.h"

namespace {

using Log = std::vector<std::string>;
using Listener = rt::Timer::Listener;

struct Counter {
  int calls = 0;
  void onTick(rt::Timer&) { ++calls; }
};

TEST(Timer, SameListenerTwiceHasNoEffect) {
  struct Case {
    const char* title;
    std::function<void(rt::Timer&, Counter&, Counter&)> attach;
    int callsPerTick;  // total over both counters
  };
  const std::vector<Case> cases = {
      {"one object's member function twice",
       [](rt::Timer& t, Counter& a, Counter&) {
         t.addListener(Listener::method(&a, &Counter::onTick));
         t.addListener(Listener::method(&a, &Counter::onTick));
       },
       1},
      {"the same member function of two objects",
       [](rt::Timer& t, Counter& a, Counter& b) {
         t.addListener(Listener::method(&a, &Counter::onTick));
         t.addListener(Listener::method(&b, &Counter::onTick));
       },
       2},
      {"a keyed handler twice, and another key",
       [](rt::Timer& t, Counter& a, Counter&) {
         // Keyed listeners are told apart by object and key, not by function: fn goes in three
         // times, but the two distinct keys leave two calls per tick, six over the 3000 ms.
         auto fn = [&a](rt::Timer&) { ++a.calls; };
         t.addListener(Listener::keyed(&a, "tick", fn));
         t.addListener(Listener::keyed(&a, "tick", fn));
         t.addListener(Listener::keyed(&a, "other", fn));
       },
       2},
      {"copies of one anonymous handler, and a second alike",
       [](rt::Timer& t, Counter& a, Counter&) {
         // Copies of one anonymous listener count as the same, while wrapping an identical lambda
         // again makes a new one. Whoever wants to remove such a listener later has to keep the
         // object.
         const auto one = Listener::anonymous([&a](rt::Timer&) { ++a.calls; });
         t.addListener(one);
         t.addListener(one);
         t.addListener(Listener::anonymous([&a](rt::Timer&) { ++a.calls; }));
       },
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    rt::EventLoop loop;
    rt::Timer timer(loop, loop.rootOwner(), 1000);
    Counter a;
    Counter b;
    c.attach(timer, a, b);
    timer.start();
    loop.advance(3000);
    EXPECT_EQ(a.calls + b.calls, 3 * c.callsPerTick);
  }
}

TEST(Timer, RemoveAndHasListenerGoByIdentity) {
  rt::EventLoop loop;
  rt::Timer timer(loop, loop.rootOwner(), 1000);
  Counter a;
  timer.addListener(Listener::method(&a, &Counter::onTick));
  EXPECT_TRUE(timer.hasListener(Listener::method(&a, &Counter::onTick)));
  timer.start();
  loop.advance(1000);
  timer.removeListener(Listener::method(&a, &Counter::onTick));  // a fresh but equal handler
  EXPECT_FALSE(timer.hasListener(Listener::method(&a, &Counter::onTick)));
  timer.removeListener(Listener::method(&a, &Counter::onTick));  // not there: nothing happens
  // Two more periods pass without a call to a, and the timer keeps running although it has no
  // listeners left.
  loop.advance(2000);
  EXPECT_EQ(a.calls, 1);
  EXPECT_TRUE(timer.running());
}

TEST(Timer, StartStopReset) {
  struct Step {
    const char* what;
    std::function<void(rt::Timer&)> act;
    double advance;
    Log ticks;
    int count;
    bool running;
  };
  // Time accumulates across the rows, which end at 1500, 4000, 9000, 11000, 14000 and 15000. The
  // first start happens at 1500, so it ticks at 2500 and 3500; the half period left over at the
  // stop is dropped, and the restart at 9000 ticks at 10000. Changing one advance shifts the
  // expected times of the rows after it.
  const std::vector<Step> steps = {
      {"not started: nothing", [](rt::Timer&) {}, 1500, {}, 0, false},
      {"start", [](rt::Timer& t) { t.start(); }, 2500, {"2500", "3500"}, 2, true},
      {"stop", [](rt::Timer& t) { t.stop(); }, 5000, {}, 2, false},
      {"start again: a full period from now", [](rt::Timer& t) { t.start(); }, 2000, {"10000", "11000"}, 4, true},
      {"reset stops and zeroes", [](rt::Timer& t) { t.reset(); }, 3000, {}, 0, false},
      {"starting twice runs one timer",
       [](rt::Timer& t) {
         // If the second start queued a tick of its own, 15000 would be logged twice and the count
         // would be 2.
         t.start();
         t.start();
       },
       1000,
       {"15000"},
       1,
       true},
  };
  rt::EventLoop loop;
  rt::Timer timer(loop, loop.rootOwner(), 1000);
  Log ticks;
  timer.addListener(Listener::anonymous([&](rt::Timer&) { ticks.push_back(looptest::at(loop.nowMs())); }));
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Clears only the log of this step; the timer's count and the loop's time carry over to the
    // next.
    ticks.clear();
    step.act(timer);
    loop.advance(step.advance);
    EXPECT_EQ(ticks, step.ticks);
    EXPECT_EQ(timer.currentCount(), step.count);
    EXPECT_EQ(timer.running(), step.running);
  }
}

TEST(Timer, RepeatCountEndsWithCompleteListeners) {
  rt::EventLoop loop;
  rt::Timer timer(loop, loop.rootOwner(), 1000, 3);
  Log log;
  timer.addListener(Listener::anonymous([&](rt::Timer& t) {
    log.push_back("tick" + std::to_string(t.currentCount()) + "@" + looptest::at(loop.nowMs()));
  }));
  const auto done = Listener::anonymous([&](rt::Timer& t) {
    log.push_back("complete@" + looptest::at(loop.nowMs()) + " running=" + (t.running() ? "yes" : "no"));
  });
  timer.addCompleteListener(done);
  // Complete listeners follow the same identity rule: the second add has no effect, so the log
  // holds one complete entry.
  timer.addCompleteListener(done);
  timer.start();
  loop.advance(10'000);
  // Completion is reported after the third tick's listener, at the same time, and running() is
  // already false by then.
  EXPECT_EQ(log, (Log{"tick1@1000", "tick2@2000", "tick3@3000", "complete@3000 running=no"}));
  EXPECT_EQ(timer.currentCount(), 3);
  EXPECT_EQ(loop.pendingCount(), 0u);

  // Completed: start does nothing until reset.
  timer.start();
  EXPECT_FALSE(timer.running());
  log.clear();
  timer.reset();
  // With done removed, the second run ends without a complete entry. It starts at 10000, where the
  // first advance ended, hence ticks from 11000.
  timer.removeCompleteListener(done);
  timer.start();
  loop.advance(3000);
  EXPECT_EQ(log, (Log{"tick1@11000", "tick2@12000", "tick3@13000"}));

  // Lowering the count to what is already done stops it, without completing.
  timer.reset();
  timer.addCompleteListener(done);
  // A repeat count of 0 sets no limit, so the timer ticks at 14000 and 15000 without ending.
  // Setting 2 then stops it, as its count is already 2, and a negative value is stored as 0.
  timer.setRepeatCount(0);
  EXPECT_EQ(timer.repeatCount(), 0);
  timer.start();
  loop.advance(2000);
  timer.setRepeatCount(2);
  EXPECT_FALSE(timer.running());
  timer.setRepeatCount(-4);
  EXPECT_EQ(timer.repeatCount(), 0);
  log.clear();
  loop.advance(5000);
  EXPECT_TRUE(log.empty());
}

// Refers to the locals of one case. timer is the unique_ptr itself, not the Timer, so an action
// can destroy the timer from inside its own tick.
struct TickContext {
  rt::EventLoop& loop;
  rt::OwnerId owner;
  std::unique_ptr<rt::Timer>& timer;
  Log& log;
};

TEST(Timer, ChangesFromInsideATick) {
  struct Case {
    const char* title;
    // What the first listener does on the first tick.
    std::function<void(TickContext&)> first;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"stop: the tick's other listeners still run, then no more ticks",
       [](TickContext& c) { c.timer->stop(); },
       {"a@1000", "b@1000"}},
      {"destroying the timer ends the tick at once",
       [](TickContext& c) { c.timer.reset(); },
       {"a@1000"}},
      {"releasing the owner ends the tick at once",
       [](TickContext& c) { c.loop.releaseOwner(c.owner); },
       {"a@1000"}},
      {"a listener added during a tick runs from the next one",
       [](TickContext& c) {
         // The captures bind straight to the case's log and loop, because this listener runs on a
         // later tick, after the action that received c has returned.
         c.timer->addListener(Listener::keyed(&c.log, "late", [&log = c.log, &loop = c.loop](rt::Timer&) {
           log.push_back("late@" + looptest::at(loop.nowMs()));
         }));
       },
       {"a@1000", "b@1000", "a@2000", "b@2000", "late@2000"}},
      {"a listener removed during a tick still runs in that tick",
       [](TickContext& c) { c.timer->removeListener(Listener::keyed(&c.log, "b", {})); },
       {"a@1000", "b@1000", "a@2000"}},
      {"a listener that throws does not stop the others",
       [](TickContext&) { throw std::runtime_error("listener failed"); },
       {"a@1000", "b@1000", "a@2000", "b@2000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    rt::EventLoop loop;
    // Drops the error text; the throwing case is judged by the log alone.
    loop.setErrorReporter([](const std::string&) {});
    const rt::OwnerId owner = loop.createOwner(loop.rootOwner());
    auto timer = std::make_unique<rt::Timer>(loop, owner, 1000);
    Log log;
    TickContext ctx{loop, owner, timer, log};
    bool firstDone = false;
    timer->addListener(Listener::keyed(&log, "a", [&](rt::Timer&) {
      log.push_back("a@" + looptest::at(loop.nowMs()));
      if (!firstDone) {
        // Set before the action runs: a throw leaves the listener at the call below, and with the
        // flag still false it would throw again at 2000. The call also comes last, so nothing
        // touches the captures after an action that destroys the timer.
        firstDone = true;
        c.first(ctx);
      }
    }));
    timer->addListener(Listener::keyed(&log, "b", [&](rt::Timer&) { log.push_back("b@" + looptest::at(loop.nowMs())); }));
    timer->start();
    // Covers the ticks at 1000 and 2000, enough to show both the rest of the current tick and the
    // one after it.
    loop.advance(2500);
    EXPECT_EQ(log, c.expected);
  }
}

TEST(Timer, OwnerReleaseStopsItEvenWhenTheTickIsDue) {
  rt::EventLoop loop;
  const rt::OwnerId level = loop.createOwner(loop.rootOwner());
  // The timer belongs to clip, a child of level, so releasing level has to reach it through the
  // owner tree.
  const rt::OwnerId clip = loop.createOwner(level);
  // Scheduled before the timer starts, so it runs first at 1000, when the tick is due too.
  loop.setTimeout(loop.rootOwner(), 1000, [&] { loop.releaseOwner(level); });
  rt::Timer timer(loop, clip, 1000);
  int ticks = 0;
  timer.addListener(Listener::anonymous([&](rt::Timer&) { ++ticks; }));
  timer.start();
  EXPECT_TRUE(timer.running());
  loop.advance(5000);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(timer.running());
  timer.start();  // the owner is gone: nothing
  EXPECT_FALSE(timer.running());
  loop.advance(5000);
  EXPECT_EQ(ticks, 0);
}

TEST(Timer, DestroyedWhileScheduledNeverFires) {
  rt::EventLoop loop;
  int ticks = 0;
  {
    rt::Timer timer(loop, loop.rootOwner(), 1000);
    timer.addListener(Listener::anonymous([&](rt::Timer&) { ++ticks; }));
    timer.start();
    loop.advance(1000);
    // The one pending entry is the next tick, due at 2000. Destroying the timer has to withdraw
    // it, since the loop lives on.
    EXPECT_EQ(loop.pendingCount(), 1u);
  }
  EXPECT_EQ(loop.pendingCount(), 0u);
  loop.advance(5000);
  EXPECT_EQ(ticks, 1);
}

TEST(Timer, NewDelayStartsThePeriodAnew) {
  rt::EventLoop loop;
  rt::Timer timer(loop, loop.rootOwner(), 1000);
  Log ticks;
  timer.addListener(Listener::anonymous([&](rt::Timer&) { ticks.push_back(looptest::at(loop.nowMs())); }));
  timer.start();
  loop.setTimeout(loop.rootOwner(), 500, [&] { timer.setDelay(300); });
  loop.advance(1200);
  // The change comes at 500, so the ticks fall at 500 + 300 and 800 + 300. The 500 ms already
  // waited do not count, and the next tick, at 1400, lies past the end.
  EXPECT_EQ(ticks, (Log{"800", "1100"}));
  EXPECT_EQ(timer.delay(), 300);
  timer.stop();
  timer.setDelay(-1);  // stopped: only the value changes, to the least period
  EXPECT_EQ(timer.delay(), 1);
  EXPECT_FALSE(timer.running());
}

TEST(Timer, OutlivesItsLoop) {
  auto loop = std::make_unique<rt::EventLoop>();
  rt::Timer timer(*loop, loop->rootOwner(), 1000);
  int ticks = 0;
  timer.addListener(Listener::anonymous([&](rt::Timer&) { ++ticks; }));
  timer.start();
  loop->advance(1000);
  // The loop goes first here, so the calls below and the timer's destructor have to manage without
  // it.
  loop.reset();
  EXPECT_FALSE(timer.running());
  timer.start();
  timer.setDelay(50);
  timer.reset();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
