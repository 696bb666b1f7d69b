/*
 * Runs a tween manager against a loop whose clock the tests move themselves, and checks what
 * targets, callbacks and the tween count show after each step. `to()` makes a tween, `frames()`
 * moves time on by 100 ms ticks, and a tick sets the target's properties, then calls onUpdate and,
 * at the end, onComplete. Most tests use the fixture's `tweens`, `loop` and `target`, and read the
 * order of callbacks from `log`. Table tests reuse the one target, so they reset its properties
 * before a case. The two lifetime tests at the end build a loop and manager of their own, as they
 * destroy the manager or do without a stage.
 */
#include "runtime/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace {

using rt::Ease;
using rt::TweenProperty;
using rt::TweenVars;
using tw::box;

class Tweens : public tw::TweenTest {
 protected:
  std::shared_ptr<rt::Container> target = box("target", 0, 0, 100, 50);
  // The base runs first because the next step uses its `stage`.
  void SetUp() override {
    TweenTest::SetUp();
    stage->addChild(target);
  }
};

// ---- timing and easing ----

TEST_F(Tweens, ValueAtEachTickFollowsTheEasing) {
  // With t as the fraction of time gone, Decelerate is 1 - (1 - t)^2: at 0.1 s t is 0.25, which
  // gives 1 - 0.5625 = 0.4375. ExpoOut is 1 - 2^(-10t), so half way it gives 1 - 1/32 = 0.96875.
  // BackOut and ElasticOut go past 1 and come back: at 0.2 s BackOut puts x at 200 * 1.0876975 =
  // 217.5395.
  const struct {
    Ease ease;
    double atTick[4];  // fraction of the way at 0.1, 0.2, 0.3, 0.4 s of a 0.4 s tween
  } cases[] = {
      {Ease::Decelerate, {0.4375, 0.75, 0.9375, 1}},
      {Ease::Linear, {0.25, 0.5, 0.75, 1}},
      {Ease::BackOut, {0.8174096875, 1.0876975, 1.0641365625, 1}},
      {Ease::ElasticOut, {1 - 0.5 * 0.17677669529663688, 1.015625, 1.005524271728019903, 1}},
      {Ease::ExpoOut, {1 - 0.17677669529663688, 0.96875, 1 - 0.005524271728019903, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(rt::easeName(c.ease)));
    // The case before left x at 200, and the start value of a tween is what the target holds.
    target->setX(0);
    tweens.to(target, 0.4, TweenVars{.x = 200, .ease = c.ease});
    EXPECT_EQ(target->x(), 0) << "nothing moves before the first tick";
    for (int i = 0; i < 4; ++i) {
      frames();
      EXPECT_NEAR(target->x(), 200 * c.atTick[i], 1e-9) << "tick " << i + 1;
    }
    // A finished tween has to leave the manager within its last tick, not on the one after.
    EXPECT_EQ(tweens.count(), 0u);
  }
}

TEST_F(Tweens, CompletesOnTheFirstTickAtOrAfterItsEndWithExactEndValues) {
  // The expected time is the duration rounded up to the next 100 ms tick, and at least one tick:
  // 0.25 s is passed by the tick at 300 ms.
  const struct {
    double seconds;
    double completesAtMs;
  } cases[] = {
      {0.3, 300},   // a tick falls exactly on the end
      {0.25, 300},  // the end lies between ticks
      {0.0, 100},   // no duration: the first tick after it was made
      {0.001, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    frames();  // made right at a tick, so the first step is a whole frame later
    const double made = loop.nowMs();
    target->setAlpha(1);
    target->setY(0);
    // None of the cases expects -1, so a completion that does not run fails the checks below.
    double doneAt = -1, yAtDone = -1, alphaAtDone = -1;
    int updates = 0;
    tweens.to(target, c.seconds,
              TweenVars{.y = 33.3,
                        .alpha = 0.25,
                        .ease = Ease::BackOut,
                        .onComplete =
                            [&] {
                              // Time is taken from the moment the tween was made, since the loop's
                              // clock runs on from case to case.
                              doneAt = loop.nowMs() - made;
                              yAtDone = target->y();
                              alphaAtDone = target->alpha();
                            },
                        .onUpdate = [&] { ++updates; }});
    // Four frames go beyond the longest case, so an update or completion that came too late or
    // twice would show in the counts.
    frames(4);
    EXPECT_DOUBLE_EQ(doneAt, c.completesAtMs);
    // Compared exactly and with the value read inside onComplete: the last step must put the end
    // value itself on the target, and do so before the callback runs. A sum of start and eased
    // change could be off in the last digits.
    EXPECT_EQ(yAtDone, 33.3);
    EXPECT_EQ(alphaAtDone, 0.25);
    // The tick that completes a tween also updates it. The 0.25 s tween updates at 100, 200 and
    // 300 ms, which makes 300 / 100 = 3, and the tween with no duration updates once.
    EXPECT_EQ(updates, static_cast<int>(c.completesAtMs / 100)) << "one update per tick, the last before the end";
  }
}

TEST_F(Tweens, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
  double doneAt = -1;
  tweens.to(target, 0.2,
            TweenVars{.x = 150, .delay = 0.15, .ease = Ease::Linear, .onComplete = [&] { doneAt = loop.nowMs(); }});
  frames();  // 100 ms: still waiting
  EXPECT_EQ(target->x(), 0);
  // 120 ms lies between two ticks and before the delay ends at 150 ms, so the 50 set next is in
  // place when the start value is read. A start value read at creation would give 150 * 0.25 =
  // 37.5 at 200 ms instead of 75.
  advanceTo(120);
  target->setX(50);  // moved by something else before the tween starts
  frames();          // 200 ms: 50 ms into the 200 ms tween, from 50
  EXPECT_DOUBLE_EQ(target->x(), 50 + 100 * 0.25);
  frames();  // 300 ms
  EXPECT_DOUBLE_EQ(target->x(), 50 + 100 * 0.75);
  frames();  // 400 ms: first tick after the end at 350 ms
  EXPECT_EQ(target->x(), 150);
  EXPECT_EQ(doneAt, 400);
}

TEST_F(Tweens, ATweenMadeDuringAFrameIsFirstSteppedInTheNextFrame) {
  // `maker` listens for enterFrame before `late` does, so in each frame it
  // runs before `late` steps its tweens.
  std::unique_ptr<rt::TweenManager> late;
  std::string doneIn;
  std::uint64_t frameMade = 0;
  auto maker = std::make_shared<rt::DisplayObject>();
  maker->addEventListener(rt::events::enterFrame, rt::DisplayObject::Listener::anonymous([&](rt::Event&) {
                            // `frameMade` doubles as the guard that keeps later frames from making
                            // a second tween.
                            if (frameMade) return;
                            frameMade = loop.frameCount();
                            // With no duration the tween ends on whichever step comes first, so
                            // the frame of its completion tells the frame of its first step.
                            late->to(target, 0, TweenVars{.onComplete = [&] {
                                       doneIn = loop.frameCount() == frameMade ? "same" : "next";
                                     }});
                          }));
  // Made after `maker` has its listener, which gives the order described above. The listener uses
  // `late`, so it must be set before the first frame runs.
  late = std::make_unique<rt::TweenManager>(loop);
  frames(2);
  EXPECT_EQ(doneIn, "next");
}

TEST_F(Tweens, ChainedTweenFromACompletionStartsFromTheEndValue) {
  std::vector<double> xs;
  // The completion at 100 ms makes the second tween when x is already 100. That tween is first
  // stepped at 200 ms, half way through its 0.2 s, hence 50 and then 0.
  tweens.to(target, 0.1, TweenVars{.x = 100, .onComplete = [&] {
                                     tweens.to(target, 0.2, TweenVars{.x = 0, .ease = Ease::Linear});
                                   }});
  for (int i = 0; i < 3; ++i) {
    frames();
    xs.push_back(target->x());
  }
  EXPECT_EQ(xs, (std::vector<double>{100, 50, 0}));
}

// ---- taking properties from earlier tweens ----

TEST_F(Tweens, LaterTweenTakesItsPropertiesAndAnEmptiedTweenNeverCompletes) {
  const struct {
    const char* name;
    bool earlierHasY;
    bool earlierCompletes;
  } cases[] = {
      {"earlier keeps y", true, true},
      {"earlier had only x", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    target->setX(0);
    target->setY(0);
    TweenVars first{.x = 100, .ease = Ease::Linear, .onComplete = logs("first done")};
    if (c.earlierHasY) first.y = 100;
    tweens.to(target, 1.0, first);
    // Half of the first tween's second has gone, so x stands at 50 when the next tween takes it
    // over and starts from there.
    frames(5);
    EXPECT_DOUBLE_EQ(target->x(), 50);
    tweens.to(target, 0.4, TweenVars{.x = -50, .ease = Ease::Linear, .onComplete = logs("second done")});
    EXPECT_EQ(tweens.animates(target.get(), TweenProperty::X), true);
    frames();
    EXPECT_DOUBLE_EQ(target->x(), 50 - 100 * 0.25) << "x follows the later tween only";
    if (c.earlierHasY) {
      // The earlier tween goes on with y undisturbed: 600 ms of its 1 s have passed, so y is 60.
      EXPECT_DOUBLE_EQ(target->y(), 60);
    }
    // Ten more frames take time past the ends of both tweens, so a callback missing from `log` is
    // one that will not come.
    frames(10);
    EXPECT_EQ(target->x(), -50);
    // The later tween ends first, 0.4 s after it was made, while the earlier one has half a second
    // to run at that point.
    std::vector<std::string> expected{"second done"};
    if (c.earlierCompletes) {
      expected.push_back("first done");
      EXPECT_EQ(target->y(), 100);
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(tweens.count(), 0u);
  }
}

TEST_F(Tweens, SizeAndScaleOfOneAxisCountAsOneProperty) {
  const struct {
    TweenProperty first, second;
    bool firstDropped;
  } cases[] = {
      {TweenProperty::Width, TweenProperty::ScaleX, true},  {TweenProperty::ScaleX, TweenProperty::Width, true},
      {TweenProperty::Height, TweenProperty::ScaleY, true}, {TweenProperty::ScaleY, TweenProperty::Height, true},
      {TweenProperty::Width, TweenProperty::ScaleY, false}, {TweenProperty::ScaleX, TweenProperty::Height, false},
      {TweenProperty::X, TweenProperty::Y, false},
  };
  // Takes the vars by value and gives them back with one property added, so the callbacks set by
  // the caller are kept. A property without a case here would leave a tween that moves nothing.
  auto vars = [](TweenProperty p, TweenVars v) {
    switch (p) {
      case TweenProperty::Width:
        v.width = 300;
        break;
      case TweenProperty::Height:
        v.height = 150;
        break;
      case TweenProperty::ScaleX:
        v.scaleX = 2;
        break;
      case TweenProperty::ScaleY:
        v.scaleY = 2;
        break;
      case TweenProperty::X:
        v.x = 10;
        break;
      case TweenProperty::Y:
        v.y = 10;
        break;
      default:
        break;
    }
    return v;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.first) << " then " << static_cast<int>(c.second));
    bool firstDone = false, secondDone = false;
    // Both scales go back to 1, as the case before may have changed the scale or the size that
    // goes with it.
    target->setScaleX(1);
    target->setScaleY(1);
    tweens.to(target, 1.0, vars(c.first, TweenVars{.onComplete = [&] { firstDone = true; }}));
    frames(2);
    tweens.to(target, 0.3, vars(c.second, TweenVars{.onComplete = [&] { secondDone = true; }}));
    // The first tween needs ten frames and gets 2 + 12 = 14, so if it has not completed it was
    // dropped and not merely slow.
    frames(12);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(firstDone, !c.firstDropped);
    EXPECT_EQ(tweens.count(), 0u);
  }
}

TEST_F(Tweens, ADelayedTweenTakesItsPropertiesWhenItStarts) {
  tweens.to(target, 1.0, TweenVars{.x = 100, .ease = Ease::Linear, .onComplete = logs("running done")});
  tweens.to(target, 0.2, TweenVars{.x = -100, .delay = 0.3, .ease = Ease::Linear, .onComplete = logs("delayed done")});
  frames(2);
  EXPECT_DOUBLE_EQ(target->x(), 20);
  // Had the running tween moved before the other one started, x would be 30 here and the delayed
  // tween would start from 30.
  frames();  // 300 ms: the delayed tween starts from 20 and the running one is dropped before it moves
  EXPECT_DOUBLE_EQ(target->x(), 20);
  frames();  // 400 ms: half way from 20 to -100
  EXPECT_DOUBLE_EQ(target->x(), -40);
  frames(10);
  EXPECT_EQ(target->x(), -100);
  EXPECT_EQ(log, (std::vector<std::string>{"delayed done"}));
}

TEST_F(Tweens, ANewTweenTakesPropertiesFromAnEarlierTweenStillWaitingForItsDelay) {
  tweens.to(target, 0.2, TweenVars{.x = 500, .delay = 0.5, .onComplete = logs("waiting done")});
  tweens.to(target, 0.2, TweenVars{.x = 20, .onComplete = logs("new done")});
  // One second covers the waiting tween's 0.5 s delay and 0.2 s run, so its missing completion
  // means that it lost x while it waited.
  frames(10);
  EXPECT_EQ(target->x(), 20);
  EXPECT_EQ(log, (std::vector<std::string>{"new done"}));
}

TEST_F(Tweens, AStartingTweenLeavesTweensMadeAfterItAlone) {
  // Made first but starting first too: the later-made tween still wins x when
  // its own, longer delay ends.
  tweens.to(target, 1.0, TweenVars{.x = 100, .delay = 0.1, .onComplete = logs("first done")});
  tweens.to(target, 0.1, TweenVars{.x = -5, .delay = 0.5, .onComplete = logs("second done")});
  // The first tween would end at 1100 ms, and 12 frames reach 1200 ms. It loses x when the second
  // one starts at 500 ms and, left with no property, does not complete.
  frames(12);
  EXPECT_EQ(target->x(), -5);
  EXPECT_EQ(log, (std::vector<std::string>{"second done"}));
}

TEST_F(Tweens, TweensOfOtherTargetsAreNotTouched) {
  auto other = box("other", 0, 0, 10, 10);
  tweens.to(other, 0.3, TweenVars{.x = 30, .onComplete = logs("other done")});
  tweens.to(target, 0.3, TweenVars{.x = 60, .onComplete = logs("target done")});
  frames(3);
  EXPECT_EQ(other->x(), 30);
  EXPECT_EQ(target->x(), 60);
  // Both end on the same tick, and their completions run in the order the tweens were made.
  EXPECT_EQ(log, (std::vector<std::string>{"other done", "target done"}));
}

// ---- rotation ----

TEST_F(Tweens, RotationMovesNumericallyFromItsReadBackValue) {
  target->setRotation(170);
  // The change is -170 - 170 = -340, a quarter of which is -85 per tick. Taking the short way
  // round would be a turn of 20 degrees through 180.
  tweens.to(target, 0.4, TweenVars{.rotation = -170, .ease = Ease::Linear});
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) {
    frames();
    seen.push_back(target->rotation());
  }
  EXPECT_NEAR(seen[0], 85, 1e-9);
  EXPECT_NEAR(seen[1], 0, 1e-9) << "the long way, through 0";
  EXPECT_NEAR(seen[2], -85, 1e-9);
  EXPECT_NEAR(seen[3], -170, 1e-9);
}

TEST_F(Tweens, WheelTurnsThroughMoreThanTwoTurnsToAStopAngle) {
  target->setRotation(390);  // reads back as 30
  std::vector<double> expected, seen;
  tweens.to(target, 0.3, TweenVars{.rotation = 756});
  for (int i = 1; i <= 3; ++i) {
    frames();
    seen.push_back(target->rotation());
    // The tween starts from the 30 read back, not from 390, and the change is 756 - 30 = 726. No
    // ease is given, so Decelerate applies: after one of three ticks it gives 5/9, which is 30 +
    // 403.33 = 433.33 degrees, read back as 73.33. The last tick reaches 756, two turns and 36
    // degrees.
    expected.push_back(rt::normaliseRotation(30 + 726 * rt::ease(Ease::Decelerate, i / 3.0)));
  }
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-9);
  EXPECT_NEAR(target->rotation(), 36, 1e-9);
}

// ---- ends without completion ----

TEST_F(Tweens, ReleasingTheOwnerKillsItsTweensSilently) {
  const rt::OwnerId movie = loop.createOwner(loop.rootOwner());
  tweens.to(target, 0.5,
            TweenVars{.x = 100, .onComplete = logs("owned done"), .onUpdate = logs("owned step"), .owner = movie});
  tweens.to(target, 0.5, TweenVars{.y = 100, .onComplete = logs("other done")});
  frames();
  loop.releaseOwner(movie);
  // One tick has moved x part of the way. It must stay there, neither put back to the start nor
  // carried to the end.
  const double x = target->x();
  frames(6);
  EXPECT_EQ(target->x(), x);
  EXPECT_EQ(log, (std::vector<std::string>{"owned step", "other done"}));
  // An id of 0 means that no tween was made.
  EXPECT_EQ(tweens.to(target, 0.5, TweenVars{.x = 1, .owner = movie}), 0u) << "a released owner starts nothing";
}

TEST_F(Tweens, ByDefaultATweenBelongsToItsTargetsOwnOwner) {
  tweens.to(target, 0.5, TweenVars{.x = 100, .onComplete = logs("done")});
  target->releaseOwner();  // what unloading the target's movie does
  frames(6);
  EXPECT_EQ(target->x(), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweens, ADestroyedTargetDropsItsTweens) {
  auto doomed = box("doomed", 0, 0, 10, 10);
  tweens.to(doomed, 0.3, TweenVars{.x = 100, .onComplete = logs("doomed done"), .onUpdate = logs("doomed step")});
  frames();
  // The box is not on the stage, so this gives up the pointer the test holds. A manager that kept
  // its targets alive would go on stepping the tween and log "doomed step" again.
  doomed.reset();
  frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"doomed step"}));
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweens, KillTweensOfRemovesOnlyThatTargetsTweensWithoutCallbacks) {
  auto other = box("other", 0, 0, 10, 10);
  const auto a = tweens.to(target, 0.3, TweenVars{.x = 100, .onComplete = logs("a")});
  tweens.to(target, 0.3, TweenVars{.alpha = 0, .delay = 0.1, .onComplete = logs("b")});
  tweens.to(other, 0.3, TweenVars{.x = 100, .onComplete = logs("other")});
  EXPECT_TRUE(tweens.isTweening(target.get()));
  // The count of 2 takes in the alpha tween, which is still waiting for its delay.
  EXPECT_EQ(tweens.killTweensOf(target.get()), 2u);
  EXPECT_FALSE(tweens.active(a));
  EXPECT_FALSE(tweens.isTweening(target.get()));
  frames(5);
  EXPECT_EQ(target->x(), 0);
  EXPECT_EQ(target->alpha(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"other"}));
}

TEST_F(Tweens, KillingFromAnUpdateOnTheLastTickPreventsTheCompletion) {
  // The tween is killed between the two callbacks of its last tick, so the manager has to look
  // again after onUpdate whether the tween still exists. Comparing x with 10 exactly works because
  // the last step sets the end value itself; on the tick before, x is 7.5.
  tweens.to(target, 0.2, TweenVars{.x = 10, .onComplete = logs("done"), .onUpdate = [&] {
                                     if (target->x() == 10) tweens.killTweensOf(target.get());
                                   }});
  frames(3);
  EXPECT_EQ(target->x(), 10);
  EXPECT_TRUE(log.empty());
}

TEST_F(Tweens, AThrowingCallbackIsReportedAndTheOtherTweensOfTheTickCarryOn) {
  std::vector<std::string> errors;
  loop.setErrorReporter([&](const std::string& what) { errors.push_back(what); });
  // Made first, so the throwing completion runs before the other tween is stepped in the same
  // tick. The tween that threw still counts as finished, as the count of 0 below shows.
  tweens.to(target, 0.1, TweenVars{.x = 5, .onComplete = [] { throw std::runtime_error("boom"); }});
  auto other = box("other", 0, 0, 10, 10);
  tweens.to(other, 0.1, TweenVars{.x = 5, .onComplete = logs("other done")});
  frames();
  EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
  EXPECT_EQ(log, (std::vector<std::string>{"other done"}));
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweens, BadArgumentsAreLeftOutOrRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(tweens.to(std::shared_ptr<rt::DisplayObject>(), 1, TweenVars{.x = 1}), 0u);
  // The manager has to notice when a target is destroyed, and for that it needs a shared pointer
  // to watch.
  rt::DisplayObject unshared;  // not held by a shared pointer: cannot be watched
  EXPECT_EQ(tweens.to(unshared, 1, TweenVars{.x = 1}), 0u);

  target->setX(7);
  // The values that are not finite are left out one by one, and y still moves. A negative duration
  // and a NaN delay count as none, so the tween completes on the first tick.
  tweens.to(target, -3, TweenVars{.x = nan, .y = 40, .alpha = inf, .delay = nan, .onComplete = logs("done")});
  frames();
  EXPECT_EQ(target->x(), 7);
  EXPECT_EQ(target->y(), 40);
  EXPECT_EQ(target->alpha(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));

  const auto forever = tweens.to(target, inf, TweenVars{.y = 0});
  frames(50);
  EXPECT_TRUE(tweens.active(forever));
  // After 5 s the tween is still active and y has not left its start value, exactly.
  EXPECT_EQ(target->y(), 40);
}

TEST_F(Tweens, APropertylessTweenIsADelayedCall) {
  tweens.to(target, 0.25, TweenVars{.onComplete = logs("called")});
  // An emptied tween is dropped without completing, but this one had no property to lose, so it
  // must still call back, on the tick at 300 ms.
  tweens.to(target, 0.1, TweenVars{.x = 3});  // takes nothing from it
  frames(2);
  EXPECT_TRUE(log.empty());
  frames();
  EXPECT_EQ(log, (std::vector<std::string>{"called"}));
}

TEST(TweenManagerLifetime, DestroyingTheManagerFromACallbackEndsTheStepSafely) {
  // The loop is declared first and so destroyed last, after the stage and the manager that were
  // given a reference to it.
  rt::EventLoop loop{rt::ClockMode::Virtual};
  auto stage = std::make_shared<rt::Stage>(loop);
  auto manager = std::make_unique<rt::TweenManager>(loop);
  EXPECT_EQ(rt::TweenManager::current(), manager.get());
  auto a = box("a", 0, 0, 1, 1);
  auto b = box("b", 0, 0, 1, 1);
  bool secondRan = false;
  // Both tweens are due on the same tick. The first completion destroys the manager while it is
  // stepping, so the step must end without touching the manager again, and the tween on `b` must
  // not complete.
  manager->to(a, 0, TweenVars{.onComplete = [&] { manager.reset(); }});
  manager->to(b, 0, TweenVars{.onComplete = [&] { secondRan = true; }});
  loop.advance(200);
  EXPECT_EQ(manager, nullptr);
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(rt::TweenManager::current(), nullptr);
  loop.advance(200);  // its frame hook is gone
}

TEST(TweenManagerLifetime, WithoutAStageTheDriverTicksByHand) {
  rt::EventLoop loop{rt::ClockMode::Virtual};
  rt::TweenManager manager(loop);
  auto a = box("a", 0, 0, 1, 1);
  manager.to(a, 1.0, TweenVars{.x = 100, .ease = Ease::Linear});
  loop.advance(500);
  EXPECT_EQ(a->x(), 0) << "frames tick, but nothing broadcasts enterFrame";
  // The step goes by the loop's clock and not by the number of ticks: one call covers the 500 ms
  // gone since the tween was made, half of its second.
  manager.tick();
  EXPECT_DOUBLE_EQ(a->x(), 50);
}

}  // namespace
