// The boosters on the virtual clock: the daily grants and their date and
// time ends, the boxes' frames and time text, the countdown only in a loaded,
// unpaused level, the weekly day accounting and refills, the top-ups, the
// pending grant kept across runs and the record written at each change that
// matters; and the achievements check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_container.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/local_time.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

// Lengths are in milliseconds, 30 * 60 * 1000 here. They and their sums are whole numbers that a
// double holds exactly, so the tests can compare them with EXPECT_EQ.
constexpr double kHalfHour = 1800000;
constexpr double kHour = 3600000;
constexpr double kTwoHours = 7200000;

// The default of noon keeps a few ticks from crossing midnight. The result is dereferenced
// unchecked, so the date must be a real one.
double dayAt(int year, int month, int day, int hour = 12, int minute = 0) {
  rt::LocalDateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  return *rt::epochMsOfLocal(t, "UTC");
}

class BoostersTest : public economy_test::EconomyRunTest {
 protected:
  void setDate(double epochMs) { driver_->application()->loop().setEpochMs(epochMs); }
  // One command advances all n seconds: tick(60 * 9) is 540000 ms, nine minutes.
  void tick(int n = 1) { ask(*driver_, "advance " + std::to_string(1000 * n)); }
  // A grant and the tick that takes it (500 ms later, then the first second).
  void grantAndTake(void (rewards::RewardsPart::*grant)()) {
    (g_.get()->*grant)();
    // 500 ms and one second make 1500; the other 100 are to spare.
    ask(*driver_, "advance 1600");
  }
  // Looked up anew at each call, so no test holds on to a box across a change of screen or run.
  std::shared_ptr<rt::DisplayObject> menuBox() { return rt::partOf(g_->self(), "timebox"); }
  // A missing field reads "-", which fails a comparison with the expected digits instead of
  // dereferencing null.
  std::string text(const std::shared_ptr<rt::DisplayObject>& box, const char* child) {
    auto field = rt::pathAs<rt::TextField>(box, child);
    return field ? field->text() : std::string("-");
  }
  int frameOf(const std::shared_ptr<rt::DisplayObject>& box) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(box);
    return clip ? clip->currentFrame() : 0;
  }
  // The order is day, month, year, the reverse of dayAt's; swapped arguments would still compile.
  void stamp(int day, int month, int year) {
    g_->days = day;
    g_->month = month;
    g_->year = year;
  }
};

// ---- grants ----

TEST_F(BoostersTest, GrantsAddToTheTimeLeftAndATierRunningKeepsItsCode) {
  // 30 minutes left and a 1-hour grant: 1 h 30 min.
  grantAndTake(&rewards::RewardsPart::up30minsuccess);
  EXPECT_TRUE(g_->halfhrpurchase);
  EXPECT_TRUE(g_->norestriction);
  // Zero means that the code was taken and none waits.
  EXPECT_EQ(g_->hcc, 0);
  grantAndTake(&rewards::RewardsPart::up1hrsuccess);
  EXPECT_EQ(g_->hrstime, kHalfHour + kHour);  // the menus' time stands still
  // A second 1-hour grant while its tier runs: the code waits, nothing changes.
  grantAndTake(&rewards::RewardsPart::up1hrsuccess);
  // 1 is the code of the 1-hour grant. It stays because onehrpurchase is still set, and the time
  // is not raised to 2 h 30 min.
  EXPECT_EQ(g_->hcc, 1);
  EXPECT_EQ(g_->hrstime, kHalfHour + kHour);
}

TEST_F(BoostersTest, TheLastCodeBeforeATickIsTheOneTaken) {
  // No time passes between the two calls, so the second code replaces the first before a tick can
  // read it. The half hour is lost, not added: two hours are left, not two and a half.
  g_->up30minsuccess();
  g_->up2hrsuccess();
  ask(*driver_, "advance 1600");
  EXPECT_FALSE(g_->halfhrpurchase);
  EXPECT_TRUE(g_->twohrpurchase);
  EXPECT_EQ(g_->hrstime, kTwoHours);
  EXPECT_EQ(g_->hcc, 0);
}

// ---- the date end ----

TEST_F(BoostersTest, ADailyBoosterEndsAtTheFirstTickOfALaterDate) {
  struct Case {
    const char* what;
    int day, month, year;  // the stamp
    double now;
    bool ends;
  };
  // Day numbers alone do not decide: 1 February ends a stamp of the 31st though 1 is below 31. Nor
  // must the clock be ahead of the stamp: 20 February ends one of 15 March, while 10 March, a
  // lower day of the same month, does not.
  const Case cases[] = {
      {"the next day", 1, 1, 2026, dayAt(2026, 1, 2), true},
      {"the 31st to the 1st", 31, 1, 2026, dayAt(2026, 2, 1), true},
      {"31 December to 1 January", 31, 12, 2025, dayAt(2026, 1, 1), true},
      {"15 March against 20 February", 15, 3, 2026, dayAt(2026, 2, 20), true},
      {"15 March against 10 March", 15, 3, 2026, dayAt(2026, 3, 10), false},
      {"the same day", 1, 1, 2026, dayAt(2026, 1, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setDate(c.now);
    g_->onehrpurchase = true;
    g_->norestriction = true;
    g_->hrstime = kHour;
    stamp(c.day, c.month, c.year);
    g_->dailyofferinitTime();
    tick();
    EXPECT_EQ(g_->onehrpurchase, !c.ends);
    EXPECT_EQ(g_->norestriction, !c.ends);
    // No level is in play, so a booster that goes on keeps its hour to the millisecond.
    EXPECT_EQ(g_->hrstime, c.ends ? 0 : kHour);
    // Where the booster did not end, its flags are still set and would leak into the next case.
    g_->onehrpurchase = false;
    g_->norestriction = false;
  }
}

TEST_F(BoostersTest, ATwoHourBoosterGrantedAt2350EndsAfterMidnight) {
  setDate(dayAt(2026, 5, 4, 23, 50));
  grantAndTake(&rewards::RewardsPart::up2hrsuccess);
  // 23:50 with the grant's 1.6 s and nine minutes is 23:59:01.6; two minutes more is 00:01:01.6 on
  // the 5th. Nearly all of the two hours is left by then, so the end comes from the date.
  tick(60 * 9);
  EXPECT_TRUE(g_->twohrpurchase) << "still the 4th";
  tick(60 * 2);
  EXPECT_FALSE(g_->twohrpurchase);
  EXPECT_FALSE(g_->norestriction);
  EXPECT_EQ(text(menuBox(), "hrtxt"), "00");
}

// ---- the boxes ----

TEST_F(BoostersTest, TheBoxesShowTheTimeInTwoDigitsAndWarnUnderTenMinutes) {
  // The booster is set by hand, so it needs a stamp too: one of an earlier day would let the tick
  // end it before the frame is read.
  g_->onehrpurchase = true;
  stamp(1, 1, 2026);
  struct Case {
    double left;
    int frame;
  };
  // The bounds of the warning: ten minutes exactly still shows frame 1, a second less shows frame
  // 2, and nothing left goes back to frame 1.
  for (const Case& c : {Case{600000, 1}, Case{599000, 2}, Case{0, 1}}) {
    g_->hrstime = c.left;
    g_->dailyofferinitTime();
    tick();
    EXPECT_EQ(frameOf(menuBox()), c.frame) << c.left;
  }
  g_->hrstime = kHour + 30 * 60000 + 5000;
  // Called directly, with no tick between, so 5405000 ms must read exactly 01, 30, 05.
  g_->timeformat();
  EXPECT_EQ(text(menuBox(), "hrtxt"), "01");
  EXPECT_EQ(text(menuBox(), "mintxt"), "30");
  EXPECT_EQ(text(menuBox(), "sectxt"), "05");
}

TEST_F(BoostersTest, TheTimeRunsOnlyInALoadedLevelThatIsNotPaused) {
  grantAndTake(&rewards::RewardsPart::up1hrsuccess);
  tick(5);
  EXPECT_EQ(g_->hrstime, kHour) << "the menus";
  placeLevelInPlay();
  // Read after the level is placed, so that any time the placing takes does not matter.
  const double before = g_->hrstime;
  tick(3);
  EXPECT_EQ(g_->hrstime, before - 3000);
  level_.container->pausevar = true;
  tick(3);
  EXPECT_EQ(g_->hrstime, before - 3000) << "paused";
  level_.container->pausevar = false;
  // One second is left and the tick uses it up. A daily booster then ends altogether; a weekly one
  // at zero keeps its purchase flag until the week is over.
  g_->hrstime = 1000;
  tick();
  EXPECT_FALSE(g_->onehrpurchase) << "the time used up";
  EXPECT_FALSE(g_->norestriction);
  EXPECT_FALSE(rt::partOf(level_.container->mcGamePlayUI, "timebox")->visible());
}

// ---- the weekly booster ----

TEST_F(BoostersTest, AWeekWithinAMonthCountsItsDaysAndRefillsEachOnce) {
  setDate(dayAt(2026, 3, 10));
  grantAndTake(&rewards::RewardsPart::wup1hrsuccess);
  EXPECT_EQ(g_->totaldays, 0);
  // The box counts from 1 and totaldays from 0, hence the + 1 in the loop below.
  EXPECT_EQ(text(menuBox(), "mc.day"), "1");
  struct Day {
    int date;
    int totaldays;
    bool refilled;  // the day's refill flag set by this day
  };
  // Counted from the grant on the 10th: the 16th gives 16 - 10 = 6. The 13th to the 15th are left
  // out to show what becomes of skipped days.
  const Day days[] = {{11, 1, true}, {12, 2, true}, {16, 6, true}};
  // Indexed by totaldays, so 6 picks day7timeadd. The first day has no refill flag, and its null
  // entry must not be reached: a row with totaldays 0 would dereference it.
  bool* const flags[] = {nullptr, &g_->day2timeadd, &g_->day3timeadd, &g_->day4timeadd,
                         &g_->day5timeadd, &g_->day6timeadd, &g_->day7timeadd};
  for (const Day& d : days) {
    SCOPED_TRACE(d.date);
    g_->hrstime = 5000;  // left over from the day before: lost at the refill
    setDate(dayAt(2026, 3, d.date));
    tick();
    EXPECT_EQ(g_->totaldays, d.totaldays);
    EXPECT_EQ(text(menuBox(), "mc.day"), std::to_string(d.totaldays + 1));
    EXPECT_EQ(*flags[d.totaldays], d.refilled);
    EXPECT_EQ(g_->hrstime, kHour);
  }
  EXPECT_FALSE(g_->day4timeadd) << "the days skipped are never refilled";
  // 17 - 10 = 7, one past the last day's 6, so the week is over and the count goes back to 0.
  setDate(dayAt(2026, 3, 17));
  tick();
  EXPECT_FALSE(g_->wonehrpurchase) << "the week ends";
  EXPECT_FALSE(g_->norestriction);
  EXPECT_EQ(g_->totaldays, 0);
  EXPECT_FALSE(menuBox()->visible());
}

TEST_F(BoostersTest, AWeekOverAMonthEndCountsTheMonthChangeAsOneDay) {
  setDate(dayAt(2026, 3, 29));
  grantAndTake(&rewards::RewardsPart::wup2hrsuccess);
  struct Day {
    int month, date;
    int totaldays, stampDay;
  };
  // Within March the stamp stays at 29 and the count is the difference: 31 - 29 = 2. On 1 April
  // the count goes up by one to 3 and the stamp moves to the new date; from then on it follows the
  // date and each day adds one.
  const Day days[] = {{3, 30, 1, 29}, {3, 31, 2, 29}, {4, 1, 3, 1}, {4, 2, 4, 2}, {4, 3, 5, 3}, {4, 4, 6, 4}};
  for (const Day& d : days) {
    SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.date));
    setDate(dayAt(2026, d.month, d.date));
    tick();
    EXPECT_EQ(g_->totaldays, d.totaldays);
    EXPECT_EQ(g_->days, d.stampDay);
    EXPECT_EQ(g_->hrstime, kTwoHours);
  }
  // The 4th had count 6, so the 5th would be the seventh day after the grant, and the week ends.
  setDate(dayAt(2026, 4, 5));
  tick();
  EXPECT_FALSE(g_->wtwohrpurchase);
}

TEST_F(BoostersTest, AWeekPlayedAgainAfterGapsCountsTheDaysAtOnce) {
  setDate(dayAt(2026, 3, 10));
  grantAndTake(&rewards::RewardsPart::wup1hrsuccess);
  setDate(dayAt(2026, 3, 13));
  tick();
  EXPECT_EQ(g_->totaldays, 3);
  // Coming back at count 3 refills the fourth day alone; days two and three were not played and
  // their flags stay clear.
  EXPECT_TRUE(g_->day4timeadd);
  EXPECT_FALSE(g_->day2timeadd);
  EXPECT_FALSE(g_->day3timeadd);
  // Ten days after the grant, the week is ended by a single tick, without its last days being
  // played.
  setDate(dayAt(2026, 3, 20));
  tick();
  EXPECT_FALSE(g_->wonehrpurchase);
  // Granted on the 29th and next played on the 3rd: the month change is one day.
  setDate(dayAt(2026, 3, 29));
  grantAndTake(&rewards::RewardsPart::wup1hrsuccess);
  setDate(dayAt(2026, 4, 3));
  tick();
  // Five days have passed, but the jump from 29 March to 3 April adds one, as a change from the
  // 31st to the 1st does.
  EXPECT_EQ(g_->totaldays, 1);
}

TEST_F(BoostersTest, AUsedUpDayShowsZeroWithItsDayAndTheNextDayRefills) {
  setDate(dayAt(2026, 3, 10));
  grantAndTake(&rewards::RewardsPart::wup1hrsuccess);
  placeLevelInPlay();
  g_->hrstime = 1000;
  tick();
  EXPECT_EQ(g_->hrstime, 0);
  // At zero the restriction returns while the week itself runs on, which is what lets the next day
  // refill it.
  EXPECT_FALSE(g_->norestriction);
  EXPECT_TRUE(g_->wonehrpurchase);
  const auto hud = rt::partOf(level_.container->mcGamePlayUI, "timebox");
  EXPECT_TRUE(hud->visible());
  // Joined, the three fields must give six zeros; a missing field would put a "-" among them.
  EXPECT_EQ(text(hud, "hrtxt") + text(hud, "mintxt") + text(hud, "sectxt"), "000000");
  EXPECT_EQ(text(hud, "mc.day"), "1");
  // A second grant of the running tier waits and changes nothing.
  g_->wup1hrsuccess();
  ask(*driver_, "advance 1600");
  // 3 is the code of the weekly 1-hour grant. It waits as a daily code does while its tier runs.
  EXPECT_EQ(g_->hcc, 3);
  EXPECT_EQ(g_->hrstime, 0);
  // A top-up on the used-up day gives its time at once.
  g_->up30minsuccess2();
  // Checked before any time is advanced: a top-up does not go through a waiting code as a grant
  // does.
  EXPECT_EQ(g_->hrstime, kHalfHour);
  EXPECT_TRUE(g_->norestriction);
  ask(*driver_, "advance 1600");
  EXPECT_LT(g_->hrstime, kHalfHour) << "it counts down in play";
  // The next day refills.
  g_->hcc = 0;
  // The waiting code has been cleared, so the time seen next is the day's refill and not a second
  // grant.
  setDate(dayAt(2026, 3, 11));
  tick();
  EXPECT_EQ(g_->totaldays, 1);
  // A level is in play, so the tick may already have taken a second from the refilled hour; the
  // bound leaves room for that.
  EXPECT_GT(g_->hrstime, kHour - 2000);
}

TEST_F(BoostersTest, ATopUpWithoutARunningWeekChangesNothing) {
  // The capture has to exist before the call, or the message would be missed.
  rt::log::Capture log;
  g_->up1hrsuccess2();
  ask(*driver_, "advance 1600");
  EXPECT_FALSE(g_->norestriction);
  EXPECT_EQ(g_->hrstime, 0);
  EXPECT_TRUE(log.contains("no week runs")) << log.text();
}

// ---- kept across runs ----

TEST_F(BoostersTest, AGrantNotYetTakenWhenTheRunEndsIsTakenByTheNextRun) {
  g_->up1hrsuccess();
  // 200 ms is short of the 500 after which a grant is taken, so the run ends with the code still
  // waiting, already in the record.
  ask(*driver_, "advance 200");
  EXPECT_EQ(readRecord()->get("hcc").toInt(), 1);
  startRun(options());
  // From here g_ is the new run's game. Nothing was granted in it, so the booster can only come
  // from the stored code.
  ask(*driver_, "advance 3000");
  EXPECT_TRUE(g_->onehrpurchase);
  EXPECT_EQ(g_->hcc, 0);
  const rt::ObjectRef record = readRecord();
  EXPECT_TRUE(record->get("onehrpurchase").toBoolean());
  EXPECT_EQ(record->get("hcc").toInt(), 0);
  EXPECT_TRUE(record->get("norestriction").toBoolean());
}

TEST_F(BoostersTest, TheEndOfABoosterReachesTheFile) {
  grantAndTake(&rewards::RewardsPart::up30minsuccess);
  ASSERT_TRUE(readRecord()->get("halfhrpurchase").toBoolean());
  // The date moves past the day of the grant; the cleared flags and time must be in the file after
  // that one tick.
  setDate(dayAt(2026, 1, 2));
  tick();
  const rt::ObjectRef record = readRecord();
  EXPECT_FALSE(record->get("halfhrpurchase").toBoolean());
  EXPECT_FALSE(record->get("norestriction").toBoolean());
  EXPECT_EQ(record->get("hrstime").toNumber(), 0);
}

// ---- achievements ----

class AchievementCheckTest : public economy_test::EconomyRunTest {
 protected:
  Keys recordKeys() const override { return keys; }
  Keys keys;
};

TEST_F(AchievementCheckTest, TheSavedCountsGiveTheirFlagsAtTheTitleWithoutTheBadge) {
  rt::ObjectRef map = rt::makeObject();
  map->set("Game1", rt::Value(true));
  map->set("Game95", rt::Value(true));
  // The counts are put in the record before the restart, since the flags are to come from what a
  // new run loads.
  restartWith({{"completed", rt::Value(map)},
               {"chapcntt1", rt::Value(10)},
               {"keypurchase", rt::Value(1)},
               {"coinpurchase", rt::Value(4)},
               {"AchievementSilverCoinCount", rt::Value(500)},
               {"tcntt", rt::Value(5)}});
  ASSERT_EQ(g_->currentLabel(), "Title");
  // Entry 0 is a filler, so that the index is the achievement's number: 1, 4, 6, 8, 9, 13 and 15
  // are expected set, and the rest must stay clear.
  const std::vector<bool> want = {false, true,  false, false, true,  false, true, false,
                                  true,  true,  false, false, false, true,  false, true};
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(g_->AchievementSuccess[n], want[n]) << n;
  EXPECT_FALSE(g_->Achievementexm);
}

}  // namespace
