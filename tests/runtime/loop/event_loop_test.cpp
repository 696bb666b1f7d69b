/*
 * Drives rt::EventLoop through timers, posts, frames, hooks and pollers, and compares what ran,
 * and when, with logs written out by hand. Apart from the last test, the loops run on a virtual
 * clock that moves when the test calls advance or runOnce, so the logged times are exact. The
 * schedule table goes through looptest::Script, which turns rows into scheduled items and logs
 * them as "name@time"; other tests hand the loop lambdas that capture local state by reference.
 * Frames share the timeline with timers, so tests that don't want them lower the rate to 0.1,
 * which puts the first frame at 10000 ms.
 */
#include "runtime/loop/event_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "schedule_script.h"

using looptest::Action;
using looptest::Kind;
using looptest::Row;
using looptest::Script;
using looptest::all;
using looptest::clears;
using looptest::notes;
using looptest::onFiring;
using looptest::releases;
using looptest::schedules;

namespace {

using Log = std::vector<std::string>;
// NaN makes ordered comparisons false, so a plain "less than zero" check does not catch it. The
// tests pass it as a delay, a frame rate, a wall time and an advance.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cases are filled by position, so the order of these fields must match the initializers in
// the table.
struct ScheduleCase {
  const char* title;
  std::vector<std::pair<std::string, std::string>> owners;  // (name, parent), parents first
  // Their order is the tie-break between rows due at the same time, so reordering rows can change
  // the expected log.
  std::vector<Row> rows;                                     // scheduled at time 0, in this order
  double advanceMs;
  Log expected;
};

TEST(EventLoopSchedule, FiresByDueTimeThenSchedulingOrder) {
  // Releasing "level" must take "scene" with it and leave "hud" alone.
  const std::vector<std::pair<std::string, std::string>> tree = {
      {"level", ""}, {"scene", "level"}, {"hud", ""}};
  // Ties decide most of these logs. In the interval case, i fires at 30 and queues its tick for 60
  // behind t, which has waited since time 0, so t@60 comes before i@60. In the subtree case, p's
  // second tick and x, y, z and w all fall at 10; x runs first and releases "level", which drops
  // y, z and p, so w is the one left to run.
  const std::vector<ScheduleCase> cases = {
      {"due time first, then the order of scheduling",
       {},
       {{"a", "", Kind::Timeout, 10, {}},
        {"b", "", Kind::Timeout, 5, {}},
        {"c", "", Kind::Timeout, 10, {}},
        {"d", "", Kind::Timeout, 5, {}},
        {"e", "", Kind::Post, 0, {}}},
       20,
       {"e@0", "b@5", "d@5", "a@10", "c@10"}},
      {"an interval's next tick is scheduled when it fires, behind older items for that time",
       {},
       {{"i", "", Kind::Interval, 30, {}}, {"t", "", Kind::Timeout, 60, {}}},
       100,
       {"i@30", "t@60", "i@60", "i@90"}},
      {"work scheduled inside a callback runs after it returns, behind what was already due",
       {},
       {{"a", "", Kind::Timeout, 10,
         all({schedules({"x", "", Kind::Timeout, 0, {}}), schedules({"y", "", Kind::Post, 0, {}}), notes("a-end")})},
        {"b", "", Kind::Timeout, 10, {}},
        {"c", "", Kind::Timeout, 15, {}}},
       20,
       {"a@10", "a-end@10", "b@10", "x@10", "y@10", "c@15"}},
      {"nested scheduling from nested callbacks keeps its order",
       {},
       {{"a", "", Kind::Timeout, 10, schedules({"b", "", Kind::Timeout, 5, schedules({"c", "", Kind::Timeout, 0, {}})})},
        {"d", "", Kind::Timeout, 15, {}}},
       30,
       {"a@10", "d@15", "b@15", "c@15"}},
      {"an interval clears itself inside its callback",
       {},
       {{"i", "", Kind::Interval, 10, onFiring("i", 2, clears("i"))}},
       100,
       {"i@10", "i@20"}},
      {"a callback clears another item due at the same instant",
       {},
       {{"a", "", Kind::Timeout, 10, clears("b")},
        {"b", "", Kind::Timeout, 10, {}},
        {"c", "", Kind::Timeout, 10, {}}},
       20,
       {"a@10", "c@10"}},
      {"a timeout clears an interval whose tick is due at the same instant",
       {},
       {{"i", "", Kind::Interval, 10, {}}, {"t", "", Kind::Timeout, 20, clears("i")}},
       50,
       {"i@10", "t@20"}},
      {"releasing an owner cancels its subtree, items already due included",
       tree,
       {{"x", "", Kind::Timeout, 10, releases("level")},
        {"y", "scene", Kind::Timeout, 10, {}},
        {"z", "level", Kind::Timeout, 10, {}},
        {"w", "hud", Kind::Timeout, 10, {}},
        {"p", "scene", Kind::Interval, 5, {}},
        {"later", "level", Kind::Timeout, 50, {}}},
       100,
       {"p@5", "x@10", "w@10"}},
      {"an owner released from its own interval, with a descendant's tick due at that instant",
       tree,
       {{"i", "level", Kind::Interval, 10, onFiring("i", 2, releases("level"))},
        {"n", "scene", Kind::Interval, 10, {}},
        {"j", "scene", Kind::Timeout, 15, {}},
        {"m", "hud", Kind::Timeout, 30, {}}},
       100,
       {"i@10", "n@10", "j@15", "i@20", "m@30"}},
      {"scheduling for a released owner does nothing",
       tree,
       {{"a", "", Kind::Timeout, 10,
         all({releases("level"), schedules({"b", "level", Kind::Timeout, 0, {}}),
              schedules({"c", "scene", Kind::Post, 0, {}})})},
        {"d", "", Kind::Timeout, 20, {}}},
       30,
       {"a@10", "d@20"}},
      {"posts run at the current time, in scheduling order with zero timeouts",
       {},
       {{"p1", "", Kind::Post, 0, {}}, {"t0", "", Kind::Timeout, 0, {}}, {"p2", "", Kind::Post, 0, {}}},
       0,
       {"p1@0", "t0@0", "p2@0"}},
      {"unusable delays: a one-shot fires at once, a repeat every millisecond",
       {},
       {{"n", "", Kind::Timeout, kNaN, {}},
        {"m", "", Kind::Timeout, -5, {}},
        {"i", "", Kind::Interval, 0, onFiring("i", 3, clears("i"))},
        {"never", "", Kind::Timeout, std::numeric_limits<double>::infinity(), {}}},
       10,
       {"n@0", "m@0", "i@1", "i@2", "i@3"}},
  };

  // A new Script for each case starts the clock at 0 and keeps owners and pending items of one
  // case out of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Script s;
    // Owners come before rows, because a row names the owner it belongs to.
    for (const auto& [name, parent] : c.owners) s.addOwner(name, parent);
    for (const auto& row : c.rows) s.schedule(row);
    // An advance of 0 still runs work due at the current time; the case with p1, t0 and p2 depends
    // on that.
    s.loop.advance(c.advanceMs);
    EXPECT_EQ(s.log, c.expected);
  }
}

TEST(EventLoopSchedule, HandlesAreNonZeroDistinctAndTrackTheirItem) {
  rt::EventLoop loop;
  const rt::OwnerId root = loop.rootOwner();
  std::set<rt::TimerHandle> seen;
  // Timeouts and intervals alternate so that the set would catch a handle shared between the two
  // kinds.
  for (int i = 0; i < 50; ++i) {
    const rt::TimerHandle h = (i % 2) ? loop.setInterval(root, 100, [] {}) : loop.setTimeout(root, 100, [] {});
    EXPECT_NE(h, 0u);
    EXPECT_TRUE(seen.insert(h).second) << "handle " << h << " handed out twice";
  }
  // Exactly 50, although the loop also has a frame coming up: frames are not part of the pending
  // count.
  EXPECT_EQ(loop.pendingCount(), 50u);

  // Both flags start at the opposite of the expected value, so a callback that did not run would
  // fail the checks too.
  bool timeoutSawItself = true;
  bool intervalSawItself = false;
  rt::TimerHandle t = 0;
  rt::TimerHandle iv = 0;
  // The callback captures t by reference because the handle exists only once setTimeout has
  // returned; by the time the callback fires, t holds it.
  t = loop.setTimeout(root, 10, [&] { timeoutSawItself = loop.isScheduled(t); });
  iv = loop.setInterval(root, 10, [&] {
    intervalSawItself = loop.isScheduled(iv);
    loop.clearInterval(iv);
  });
  EXPECT_TRUE(loop.isScheduled(t));
  // Reaches the two items at 10 and leaves the fifty due at 100 pending.
  loop.advance(10);
  EXPECT_FALSE(timeoutSawItself) << "a timeout is no longer scheduled once it fires";
  EXPECT_TRUE(intervalSawItself);
  EXPECT_FALSE(loop.isScheduled(t));
  EXPECT_FALSE(loop.isScheduled(iv));

  // Clearing what is not live, or 0, changes nothing; either clear works on either kind.
  const std::size_t before = loop.pendingCount();
  loop.clearTimeout(0);
  loop.clearTimeout(t);
  loop.clearInterval(987654);
  EXPECT_EQ(loop.pendingCount(), before);
  const rt::TimerHandle a = loop.setTimeout(root, 5, [] {});
  const rt::TimerHandle b = loop.setInterval(root, 5, [] {});
  loop.clearInterval(a);
  loop.clearTimeout(b);
  EXPECT_FALSE(loop.isScheduled(a));
  EXPECT_FALSE(loop.isScheduled(b));
  EXPECT_FALSE(loop.isScheduled(0));
}

TEST(EventLoopOwners, TreeReleaseAndDeadOwners) {
  rt::EventLoop loop;
  const rt::OwnerId root = loop.rootOwner();
  const rt::OwnerId movie = loop.createOwner(root);
  const rt::OwnerId clip = loop.createOwner(movie);
  const rt::OwnerId other = loop.createOwner(root);
  EXPECT_TRUE(loop.ownerAlive(root));
  EXPECT_TRUE(loop.ownerAlive(clip));

  loop.setTimeout(clip, 10, [] {});
  loop.post(movie, [] {});
  loop.setTimeout(other, 10, [] {});
  // The post counts as pending until it runs, just like the two timeouts.
  EXPECT_EQ(loop.pendingCount(), 3u);

  // Drops the clip's timeout and the movie's post, so the count goes from 3 to 1, the timeout of
  // the unrelated owner.
  loop.releaseOwner(movie);
  EXPECT_FALSE(loop.ownerAlive(movie));
  EXPECT_FALSE(loop.ownerAlive(clip));
  EXPECT_TRUE(loop.ownerAlive(other));
  EXPECT_EQ(loop.pendingCount(), 1u);

  // Below a released parent the new owner is dead from the start.
  const rt::OwnerId orphan = loop.createOwner(movie);
  EXPECT_NE(orphan, movie);
  EXPECT_FALSE(loop.ownerAlive(orphan));
  // A dead owner gets handle 0, the value that live items do not use.
  EXPECT_EQ(loop.setTimeout(orphan, 1, [] {}), 0u);
  EXPECT_EQ(loop.setInterval(clip, 1, [] {}), 0u);

  // Releasing twice, or an id never handed out, is harmless.
  loop.releaseOwner(movie);
  loop.releaseOwner(123456789);
  EXPECT_EQ(loop.pendingCount(), 1u);

  // Releasing the root cancels everything; the root stays usable.
  const rt::OwnerId deep = loop.createOwner(loop.createOwner(other));
  loop.setTimeout(deep, 10, [] {});
  loop.setTimeout(root, 10, [] {});
  // Three items go at once: the earlier timeout of other, the one two levels below it, and the
  // root's own.
  loop.releaseOwner(root);
  EXPECT_EQ(loop.pendingCount(), 0u);
  EXPECT_TRUE(loop.ownerAlive(root));
  EXPECT_FALSE(loop.ownerAlive(other));
  EXPECT_FALSE(loop.ownerAlive(deep));
  bool ran = false;
  // Uses the id read at the start of the test, which must still be valid after the release.
  loop.setTimeout(root, 1, [&] { ran = true; });
  loop.advance(1);
  EXPECT_TRUE(ran);
}

// The frame at 100 was scheduled by setFrameRate, before the timer, so it wins the tie. Its
// handler then releases the owner while the timer is already due, and the timer must still be
// dropped.
TEST(EventLoopOwners, ReleasingFromAFrameCancelsTimersDueAtThatFrame) {
  rt::EventLoop loop;
  loop.setFrameRate(10);  // frames at 100, 200, ...
  const rt::OwnerId level = loop.createOwner(loop.rootOwner());
  Log log;
  loop.setTimeout(level, 100, [&] { log.push_back("level timer"); });
  loop.setFrameHandler([&] {
    log.push_back("frame");
    loop.releaseOwner(level);
  });
  // Stops short of the frame at 200, so one "frame" entry is expected.
  loop.advance(150);
  EXPECT_EQ(log, (Log{"frame"}));
}

// ---- frames ----

TEST(EventLoopFrames, InterleaveWithTimersByDueTimeThenScheduling) {
  Script s;
  s.loop.setFrameRate(10);  // the next frame is scheduled now, before the rows below
  // Limits u to the first frame; otherwise each frame would add another timeout.
  bool first = true;
  s.loop.setFrameHandler([&] {
    s.note("f");
    if (first) s.schedule({"u", "", Kind::Timeout, 100, {}});  // ties with the next frame, scheduled before it
    first = false;
  });
  s.schedule({"t100", "", Kind::Timeout, 100, {}});
  s.schedule({"t200", "", Kind::Timeout, 200, {}});
  s.schedule({"t250", "", Kind::Timeout, 250, {}});
  s.loop.advance(300);
  // At 200 three items tie. t200 has waited since time 0, the next frame was queued when the one
  // at 100 fired, and u was added inside that frame's handler, which gives t200, f, u.
  EXPECT_EQ(s.log, (Log{"f@100", "t100@100", "t200@200", "f@200", "u@200", "t250@250", "f@300"}));
  EXPECT_EQ(s.loop.frameCount(), 3u);
}

// The steps share one loop, so their times build on each other. After 100 ms at 24 fps, a rate of
// 0.1 puts the next frames at 100 + 10000 = 10100 and at 20100. Setting 0.1 again at 25100 must
// leave the frame at 30100 in place; restarting the period would move it to 35100, outside that
// step.
TEST(EventLoopFrames, RateChangesTakeEffectOnePeriodLater) {
  struct Step {
    const char* what;
    std::vector<double> rates;  // set in turn before advancing
    double advance;             // then advance by this much
    Log frames;                 // frame times in that advance
  };
  const std::vector<Step> steps = {
      {"starts at 24 fps", {}, 100, {"41.67", "83.33"}},
      {"to the background rate", {0.1}, 25000, {"10100", "20100"}},
      {"the same rate again keeps the phase", {0.1}, 5000, {"30100"}},
      {"rates that are not positive numbers are ignored", {0.0, -1.0, kNaN}, 10000, {"40100"}},
      {"to a mini-game's 32 fps", {32}, 70, {"40131.25", "40162.50"}},
      {"a fractional rate", {2.5}, 1000, {"40570", "40970"}},
  };

  rt::EventLoop loop;
  EXPECT_EQ(loop.frameRate(), 24);
  Log frames;
  loop.setFrameHandler([&] { frames.push_back(looptest::at(loop.nowMs())); });
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    for (double rate : step.rates) loop.setFrameRate(rate);
    // Cleared before the advance so that a step is compared with its own frames alone.
    frames.clear();
    loop.advance(step.advance);
    EXPECT_EQ(frames, step.frames);
  }
  EXPECT_EQ(loop.frameRate(), 2.5);
}

// The frame at 100 changes the rate to 4, so the next ones fall at 350 and 600. It also replaces
// the handler that is running, and then still uses its captures to log "a-end", so the loop must
// keep the old handler alive until it returns.
TEST(EventLoopFrames, RateChangeFromTheFrameHandlerAndHandlerSwap) {
  rt::EventLoop loop;
  loop.setFrameRate(10);
  Log log;
  loop.setFrameHandler([&] {
    log.push_back("a@" + looptest::at(loop.nowMs()));
    loop.setFrameRate(4);  // next frame 250 ms on
    loop.setFrameHandler([&] { log.push_back("b@" + looptest::at(loop.nowMs())); });
    log.push_back("a-end");
  });
  loop.advance(600);
  EXPECT_EQ(log, (Log{"a@100", "a-end", "b@350", "b@600"}));
}

TEST(EventLoopFrames, LongAdvancesCountEveryFrameWithoutDrift) {
  struct Case {
    double fps;
    double ms;
    std::uint64_t frames;
  };
  // The counts are fps times seconds: 32 × 3600 = 115200, 0.1 × 604800 = 60480 and 24 × 60 = 1440.
  // A period of 1000/24 ms has no exact binary value, so errors would add up if they were not held
  // in check.
  for (const Case& c : {Case{32, 3'600'000, 115'200}, Case{0.1, 7 * 86'400'000.0, 60'480}, Case{24, 60'000, 1'440}}) {
    SCOPED_TRACE(c.fps);
    rt::EventLoop loop;
    loop.setFrameRate(c.fps);
    std::uint64_t ticks = 0;
    loop.setFrameHandler([&] { ++ticks; });
    loop.advance(c.ms);
    // A frame that falls exactly on the end counts only when its computed time
    // is not a rounding step past it; allow that one.
    EXPECT_GE(ticks, c.frames - 1);
    EXPECT_LE(ticks, c.frames);
    EXPECT_EQ(loop.frameCount(), ticks);
    EXPECT_DOUBLE_EQ(loop.nowMs(), c.ms);
    // A frame due at or before the end must already have run, so the next one lies strictly later,
    // by at most one period plus a small allowance for rounding.
    EXPECT_GT(loop.nextFrameDueMs(), c.ms);
    EXPECT_LE(loop.nextFrameDueMs(), c.ms + 1000.0 / c.fps + 1e-6);
  }
}

// Quiet frames are counted as they would have run, on the same times and in
// the same order with the timers, without their handler or the pollers;
// once the answer changes the frames run again. The same schedule with and
// without the quiet answer gives the same frames and times.
TEST(EventLoopFrames, QuietFramesAreCountedWithoutRunning) {
  // Both passes must produce the same log. The handler writes nothing while quiet is true, so
  // skipping it makes no visible difference.
  for (const bool quietAllowed : {false, true}) {
    SCOPED_TRACE(quietAllowed);
    rt::EventLoop loop;
    loop.setFrameRate(10);
    bool quiet = true;
    std::vector<std::string> log;
    int polls = 0;
    loop.addPoller([&] { ++polls; });
    loop.setFrameHandler([&] {
      if (!quiet) log.push_back("f@" + std::to_string(static_cast<int>(loop.nowMs())));
    });
    if (quietAllowed) loop.setQuietFrames([&] { return quiet; });
    // Fires between frames, after those at 100, 200, 300 and 400, and so reads a count of 4 even
    // if they were skipped. It then ends the quiet spell, and the frame at 500 is the first to
    // log.
    loop.setTimeout(loop.rootOwner(), 450, [&] {
      log.push_back("t@" + std::to_string(static_cast<int>(loop.nowMs())) + " frames " +
                    std::to_string(loop.frameCount()));
      quiet = false;
    });
    loop.advance(700);
    EXPECT_EQ(log, (std::vector<std::string>{"t@450 frames 4", "f@500", "f@600", "f@700"}));
    EXPECT_EQ(loop.frameCount(), 7u);
    EXPECT_DOUBLE_EQ(loop.nowMs(), 700);
    // One poll for the start, the seven frames and the timer would already make nine, so a limit
    // of 7 shows that quiet frames were passed over.
    if (quietAllowed) {
      EXPECT_LE(polls, 7) << "no poll for each quiet frame";
    }
  }
}

// ---- dispatch-end hooks and pollers ----

TEST(EventLoopDispatch, EndHooksRunOnceAfterEveryKindOfDispatch) {
  struct Case {
    const char* how;
    // Takes the loop and log as parameters because both are created anew for each case. The
    // callbacks keep a reference to the caller's log, which outlives the advance.
    std::function<void(rt::EventLoop&, Log&)> start;
    // Just enough for the dispatch under test. The 5 ms cases stop before the first frame at
    // 41.67, which would add a hook entry of its own.
    double advance;
  };
  const std::vector<Case> cases = {
      {"explicit dispatch", [](rt::EventLoop& l, Log& log) { l.dispatch([&] { log.push_back("work"); }); }, 0},
      {"nested dispatches end with the outer one",
       [](rt::EventLoop& l, Log& log) {
         l.dispatch([&] {
           l.dispatch([&] { log.push_back("inner"); });
           log.push_back("work");
         });
       },
       0},
      {"timeout", [](rt::EventLoop& l, Log& log) { l.setTimeout(l.rootOwner(), 5, [&] { log.push_back("work"); }); }, 5},
      {"interval", [](rt::EventLoop& l, Log& log) { l.setInterval(l.rootOwner(), 5, [&] { log.push_back("work"); }); }, 5},
      {"post", [](rt::EventLoop& l, Log& log) { l.post(l.rootOwner(), [&] { log.push_back("work"); }); }, 0},
      {"frame", [](rt::EventLoop& l, Log& log) { l.setFrameHandler([&] { log.push_back("work"); }); }, 1000.0 / 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    rt::EventLoop loop;
    Log log;
    bool sawDispatch = false;
    loop.addDispatchEndHook([&] {
      // The hooks still belong to the dispatch, so inDispatch must be true here and false once
      // control is back in the test.
      sawDispatch = loop.inDispatch();
      log.push_back("hook");
    });
    c.start(loop, log);
    loop.advance(c.advance);
    // The expected log is chosen by the word "nested" in the case title, so rewording that title
    // changes what is checked.
    const bool nested = std::string(c.how).find("nested") != std::string::npos;
    EXPECT_EQ(log, nested ? (Log{"inner", "work", "hook"}) : (Log{"work", "hook"}));
    EXPECT_TRUE(sawDispatch);
    EXPECT_FALSE(loop.inDispatch());
  }
}

TEST(EventLoopDispatch, HooksAddedOrRemovedWhileRunning) {
  rt::EventLoop loop;
  Log log;
  std::uint64_t second = 0;
  std::uint64_t self = 0;
  // The ids are captured by reference, since neither is known until its addDispatchEndHook call
  // has returned.
  self = loop.addDispatchEndHook([&] {
    log.push_back("first");
    loop.removeDispatchEndHook(second);  // removed before its turn: does not run
    loop.removeDispatchEndHook(self);    // removing itself while running is safe
    loop.addDispatchEndHook([&] { log.push_back("added"); });
  });
  second = loop.addDispatchEndHook([&] { log.push_back("second"); });
  // The first hook removes the second and itself, and the one it adds waits for the next dispatch.
  // The log is therefore "first" now and "added" after the second dispatch.
  loop.dispatch([] {});
  EXPECT_EQ(log, (Log{"first"}));
  log.clear();
  loop.dispatch([] {});
  EXPECT_EQ(log, (Log{"added"}));
}

TEST(EventLoopDispatch, PollersRunOutsideDispatchesAtEachStep) {
  rt::EventLoop loop;
  Log log;
  bool pollerInDispatch = false;
  bool delivered = false;
  loop.addPoller([&] {
    // The flag stays true once set, so a single poll inside a dispatch is enough to fail the test.
    pollerInDispatch = pollerInDispatch || loop.inDispatch();
    log.push_back("poll@" + looptest::at(loop.nowMs()));
    // A network reply that arrives as the clock reaches 20 is posted and runs in the same advance.
    if (!delivered && loop.nowMs() >= 20) {
      delivered = true;
      loop.post(loop.rootOwner(), [&] { log.push_back("reply@" + looptest::at(loop.nowMs())); });
    }
  });
  loop.setFrameRate(0.1);
  loop.setTimeout(loop.rootOwner(), 10, [&] { log.push_back("t@10"); });
  loop.advance(20);
  EXPECT_FALSE(pollerInDispatch);
  // Pollers run before the first work, after the timer at 10, on reaching 20, and again after the
  // reply posted there has run.
  EXPECT_EQ(log, (Log{"poll@0", "t@10", "poll@10", "poll@20", "reply@20", "poll@20"}));
}

// The post runs first, though it is scheduled last, because it is due at 0. Its int is not a
// std::exception and has no message, so it is reported as "unknown exception". The three
// dispatches end with a hook whether or not the callback threw.
TEST(EventLoopDispatch, ExceptionsEndOnlyTheirCallback) {
  rt::EventLoop loop;
  std::vector<std::string> reported;
  loop.setErrorReporter([&](const std::string& m) { reported.push_back(m); });
  Log log;
  loop.addDispatchEndHook([&] { log.push_back("hook"); });
  loop.setTimeout(loop.rootOwner(), 5, [] { throw std::runtime_error("broken handler"); });
  loop.setTimeout(loop.rootOwner(), 5, [&] { log.push_back("next"); });
  loop.post(loop.rootOwner(), [] { throw 42; });
  loop.advance(5);
  EXPECT_EQ(reported, (std::vector<std::string>{"unknown exception", "broken handler"}));
  EXPECT_EQ(log, (Log{"hook", "hook", "next", "hook"}));
  EXPECT_FALSE(loop.inDispatch());
  loop.dispatch(rt::EventLoop::Task{});  // an empty task is a dispatch that does nothing
  EXPECT_EQ(log.back(), "hook");
}

TEST(EventLoopDispatch, DrivingFromInsideACallbackIsRefused) {
  rt::EventLoop loop;
  loop.setFrameRate(0.1);
  double seenAfter = -1;
  int laterRuns = 0;
  // The three calls must return without running work or moving the clock; seenAfter starts at -1
  // to show that the callback got past them.
  loop.setTimeout(loop.rootOwner(), 10, [&] {
    loop.advance(1000);
    loop.runDue();
    loop.runOnce(1000);
    seenAfter = loop.nowMs();
  });
  // Lies within reach of the 1000 ms advance tried from the callback, so it would run if that call
  // were obeyed.
  loop.setTimeout(loop.rootOwner(), 500, [&] { ++laterRuns; });
  loop.advance(10);
  EXPECT_EQ(seenAfter, 10);
  EXPECT_EQ(laterRuns, 0);
  EXPECT_EQ(loop.nowMs(), 10);
}

// ---- clocks and driving ----

TEST(EventLoopClock, CallbacksReadTheirDueTime) {
  rt::EventLoop loop(rt::ClockMode::Virtual, 1'700'000'000'000.0);
  loop.setFrameRate(0.1);
  std::vector<double> now;
  std::vector<double> wall;
  std::vector<std::int32_t> timer;
  for (double d : {2.5, 999.9, 1000.0}) {
    loop.setTimeout(loop.rootOwner(), d, [&] {
      now.push_back(loop.nowMs());
      wall.push_back(loop.epochMs());
      timer.push_back(loop.getTimer());
    });
  }
  // One long advance, yet the callbacks read their own due times and not 5000. Wall time is the
  // start value plus loop time, and getTimer drops the fraction, so 999.9 reads as 999.
  loop.advance(5000);
  EXPECT_EQ(now, (std::vector<double>{2.5, 999.9, 1000.0}));
  EXPECT_EQ(wall, (std::vector<double>{1'700'000'000'002.5, 1'700'000'000'999.9, 1'700'000'001'000.0}));
  EXPECT_EQ(timer, (std::vector<std::int32_t>{2, 999, 1000}));
  EXPECT_EQ(loop.nowMs(), 5000);

  // A clock change moves the wall clock only.
  loop.setTimeout(loop.rootOwner(), 100, [] {});
  // Loop time stays at 5000 and the timeout remains due at 5100; after 40 ms more the wall clock
  // reads 40.
  loop.setEpochMs(0);
  loop.setEpochMs(kNaN);  // ignored
  EXPECT_EQ(loop.epochMs(), 0);
  EXPECT_EQ(loop.nowMs(), 5000);
  EXPECT_EQ(loop.pendingCount(), 1u);
  loop.advance(40);
  EXPECT_EQ(loop.epochMs(), 40);
}

TEST(EventLoopClock, RunOnceAndRunDueInVirtualMode) {
  rt::EventLoop loop;
  loop.setFrameRate(0.1);  // next frame at 10000
  Log log;
  loop.setTimeout(loop.rootOwner(), 300, [&] { log.push_back("t@" + looptest::at(loop.nowMs())); });
  EXPECT_EQ(loop.nextDueMs(), 300);
  // The argument is a limit, not a target: the clock stops at 100 here, but in the next call it
  // stops at 300, where the timeout is due.
  loop.runOnce(100);  // at most 100 ms on
  EXPECT_EQ(loop.nowMs(), 100);
  EXPECT_TRUE(log.empty());
  loop.runOnce(10'000);  // jumps to the timeout
  EXPECT_EQ(loop.nowMs(), 300);
  EXPECT_EQ(log, (Log{"t@300"}));
  // Empty although a frame is due at 10000, because nextDueMs leaves frames out.
  EXPECT_FALSE(loop.nextDueMs().has_value());
  loop.runOnce(1e9);  // nothing but the frame: jumps to it
  EXPECT_EQ(loop.nowMs(), 10'000);
  EXPECT_EQ(loop.frameCount(), 1u);

  loop.post(loop.rootOwner(), [&] { log.push_back("posted"); });
  // Runs work that is due now and leaves the clock where it is.
  loop.runDue();
  EXPECT_EQ(loop.nowMs(), 10'000);
  EXPECT_EQ(log.back(), "posted");

  for (double bad : {-5.0, kNaN, std::numeric_limits<double>::infinity()}) loop.advance(bad);
  EXPECT_EQ(loop.nowMs(), 10'000);
}

TEST(EventLoopClock, AWeekOfOneSecondTicksAtTheBackgroundRate) {
  rt::EventLoop loop(rt::ClockMode::Virtual, 1'710'003'600'000.0);  // 2024-03-09 12:00 in New York
  loop.setTimeZone("America/New_York");
  loop.setFrameRate(0.1);
  int ticks = 0;
  int dayChanges = 0;
  // Read after the zone is set; a day taken in another zone could add a false day change.
  int lastDay = loop.localDateTime().day;
  loop.setInterval(loop.rootOwner(), 1000, [&] {
    ++ticks;
    const int day = loop.localDateTime().day;
    if (day != lastDay) ++dayChanges;
    lastDay = day;
  });
  loop.advance(7 * 86'400'000.0);
  // Seven days hold 7 × 86400 = 604800 seconds, and the tick at the very end counts. Local
  // midnight passes seven times, from the 10th to the 16th, and frames come every 10 seconds.
  EXPECT_EQ(ticks, 604'800);
  EXPECT_EQ(dayChanges, 7);
  EXPECT_EQ(loop.frameCount(), 60'480u);
  const rt::LocalDateTime end = loop.localDateTime();
  // Across the spring-forward night: 12:00 EST plus 168 hours is 13:00 EDT.
  EXPECT_EQ(end.year, 2024);
  EXPECT_EQ(end.month, 3);
  EXPECT_EQ(end.day, 16);
  EXPECT_EQ(end.hour, 13);
  // Weekdays count from Sunday as 0, so 6 is Saturday.
  EXPECT_EQ(end.weekday, 6);
}

TEST(EventLoopRealClock, RunOnceWithoutWaitingRunsPostedWork) {
  rt::EventLoop loop(rt::ClockMode::Real, 12345);
  EXPECT_EQ(loop.mode(), rt::ClockMode::Real);
  const double wall = loop.epochMs();
  EXPECT_GT(wall, 1.5e12) << "real mode reads the system clock, not the start value";
  bool ran = false;
  loop.post(loop.rootOwner(), [&] { ran = true; });
  const double before = loop.nowMs();
  // A limit of 0 means no waiting, but work that is already due still runs.
  loop.runOnce(0);
  EXPECT_TRUE(ran);
  // Two readings of a real clock may be equal, so the check allows no movement but not a step
  // back.
  EXPECT_GE(loop.nowMs(), before);
  loop.setEpochMs(0);  // ignored in real mode
  EXPECT_GE(loop.epochMs(), wall);
}

}  // namespace
