// The two spin wheels in a headless run: the faces' winners at every stop
// angle, the prizes by tier, the bags and the rare stops, the refill of the
// daily spins on the virtual clock, and the wheels as a player uses them
// from the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/display_paths.h"
#include "rewards/wheel_support.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"
#include "shell/saved_keys.h"
#include "tests/economy/economy_run.h"

namespace {

using shell::saved::Key;
constexpr double kDay = 86400000;

class WheelsTest : public economy_test::EconomyRunTest {
 protected:
  double now() { return driver_->application()->loop().epochMs(); }
  std::shared_ptr<rt::DisplayObject> daily() { return std::dynamic_pointer_cast<rt::DisplayObject>(g_->spinmcPanel); }
  std::shared_ptr<rt::DisplayObject> free() {
    return std::dynamic_pointer_cast<rt::DisplayObject>(g_->spinmcPanelfree);
  }
  std::string pathIn(const std::shared_ptr<rt::DisplayObject>& panel, const std::string& child) {
    auto object = child.empty() ? panel : rt::pathOf(panel, child);
    EXPECT_TRUE(object) << child;
    return object ? app::pathOf(*object) : std::string("-");
  }
  std::string text(const std::shared_ptr<rt::DisplayObject>& panel, const std::string& child) {
    auto field = rt::pathAs<rt::TextField>(panel, child);
    return field ? field->text() : std::string("-");
  }
  void click(const std::shared_ptr<rt::DisplayObject>& panel, const std::string& child) {
    ask(*driver_, "click " + pathIn(panel, child));
  }
  // The hit areas whose boxes meet the pointer's with the face at `angle`.
  std::vector<int> under(const std::shared_ptr<rt::DisplayObject>& panel, int count, double angle) {
    auto face = rt::partOf(panel, "spinner1");
    face->setRotation(angle);
    std::vector<int> hits;
    for (int k = 1; k <= count; ++k)
      if (rt::pathOf(face, "h" + std::to_string(k))->hitTestObject(*rt::partOf(panel, "sp"))) hits.push_back(k);
    return hits;
  }
  // Advances until the child's text reads `want` (at most `ms`).
  bool advanceUntilText(const std::shared_ptr<rt::DisplayObject>& panel, const std::string& child,
                        const std::string& want, int ms) {
    for (int t = 0; t < ms; t += 20) {
      if (text(panel, child) == want && rt::pathOf(panel, child)) return true;
      ask(*driver_, "advance 20");
    }
    return false;
  }
  void reenterTitle() {
    g_->gotoAndStop(std::string("chapterselects"));
    g_->gotoAndStop(std::string("Title"));
  }
};

TEST_F(WheelsTest, EachStopAngleHasExactlyTheWinnersHitAreaUnderThePointer) {
  const std::map<double, int> dailyStops = {{720, 1}, {756, 2}, {792, 3}, {828, 4}, {864, 5},
                                            {900, 6}, {576, 7}, {612, 8}, {-36, 9}, {-72, 10}};
  for (const auto& [angle, segment] : dailyStops)
    EXPECT_EQ(under(daily(), 10, angle), std::vector<int>{segment}) << "daily " << angle;
  const std::map<double, int> freeStops = {{720, 1}, {765, 2}, {810, 3}, {855, 4},  {900, 5},
                                           {945, 6}, {990, 7}, {1035, 8}, {1080, 1}};
  for (const auto& [angle, segment] : freeStops)
    EXPECT_EQ(under(free(), 8, angle), std::vector<int>{segment}) << "free " << angle;
}

// The prize table: each segment at each tier pays its currency its amount.
TEST_F(WheelsTest, TheTierDecidesThePrizeOfEachSegment) {
  const std::vector<int> tierZero = {50, 150, 10, 50, 25, 100, 50, 100};
  void (rewards::RewardsPart::*const pays[])() = {
      &rewards::RewardsPart::coinanimationspin1, &rewards::RewardsPart::coinanimationspin2,
      &rewards::RewardsPart::coinanimationspin3, &rewards::RewardsPart::coinanimationspin4,
      &rewards::RewardsPart::coinanimationspin5, &rewards::RewardsPart::coinanimationspin6,
      &rewards::RewardsPart::coinanimationspin7, &rewards::RewardsPart::coinanimationspin8,
      &rewards::RewardsPart::coinanimationspin9, &rewards::RewardsPart::coinanimationspin10};
  struct Tier {
    std::int32_t wheelpurchase;
    int doubling;
  };
  for (const Tier t : {Tier{0, 1}, Tier{1, 2}, Tier{2, 4}, Tier{3, 8}, Tier{4, 1}, Tier{-1, 1}}) {
    g_->wheelpurchase = t.wheelpurchase;
    rt::Event press(rt::events::press);
    g_->spin_fun(press);  // opened again, over the open panel
    EXPECT_EQ(frameOf(pathIn(daily(), "")), t.wheelpurchase >= 1 && t.wheelpurchase <= 3 ? t.wheelpurchase + 1 : 1);
    for (int segment = 1; segment <= 10; ++segment) {
      SCOPED_TRACE("tier " + std::to_string(t.wheelpurchase) + " segment " + std::to_string(segment));
      const double silver = g_->TotalsilvercoinCount, gold = g_->NewTotalHintCount, keys = g_->NewTotalKeyCount;
      g_->SpinWheelCount = 5;
      (static_cast<rewards::RewardsPart&>(*g_).*pays[segment - 1])();
      EXPECT_EQ(g_->SpinWheelCount, 4);
      EXPECT_EQ(g_->TotalsilvercoinCount - silver, segment <= 8 ? tierZero[segment - 1] * t.doubling : 0);
      EXPECT_EQ(g_->NewTotalHintCount - gold, segment == 9 ? 60 : 0);
      EXPECT_EQ(g_->NewTotalKeyCount - keys, segment == 10 ? 20 : 0);
    }
  }
}

TEST_F(WheelsTest, TheBagsGiveEachAngleOncePerCycleAndStartOverAtTheTitle) {
  auto draw = [this] { return g_->rng.refAs<rt::Function>()->call({}).toNumber(); };
  const std::vector<double> angles = {576, 612, 720, 756, 792, 828, 864, 900};
  auto cycle = [&] {
    std::vector<double> got;
    for (int i = 0; i < 8; ++i) {
      got.push_back(draw());
      g_->resetArray();  // as after each spin
    }
    std::sort(got.begin(), got.end());
    return got;
  };
  EXPECT_EQ(cycle(), angles);
  EXPECT_EQ(cycle(), angles) << "the ninth spin starts a new cycle";
  draw();
  draw();
  reenterTitle();
  EXPECT_EQ(cycle(), angles) << "a title entry starts over";
  // The free wheel: nine stops, the segment at rotation 0 twice.
  std::vector<int> segments;
  for (int i = 0; i < 9; ++i) {
    const double angle = g_->getRandomNumberfree();
    segments.push_back(under(free(), 8, angle).at(0));
  }
  std::sort(segments.begin(), segments.end());
  EXPECT_EQ(segments, (std::vector<int>{1, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// The rare draws, once ever each: the second time the draw gives a bag angle.
TEST_F(WheelsTest, ARareStopIsWonOnce) {
  struct Case {
    std::int64_t draw;
    double stop;
    void (rewards::RewardsPart::*pay)();
  };
  ask(*driver_, "click spwheel");
  for (const Case c : {Case{50000, -36, &rewards::RewardsPart::coinanimationspin9},
                       Case{99999, -72, &rewards::RewardsPart::coinanimationspin10}}) {
    g_->spinRareDraw = [&c] { return c.draw; };
    EXPECT_EQ(g_->getRandomNumber(), c.stop);
    (static_cast<rewards::RewardsPart&>(*g_).*c.pay)();
    EXPECT_GE(g_->getRandomNumber(), 576) << "a bag angle";
  }
  EXPECT_TRUE(readRecord()->get("spinfree60goldcoin").toBoolean());
  EXPECT_TRUE(readRecord()->get("spinfree60goldkey").toBoolean());
}

// The refill check with the stamp `elapsed` ago, then the tick.
TEST_F(WheelsTest, TheRefillOverTheVirtualClock) {
  struct Case {
    double elapsed;
    std::int32_t spins;
    std::int32_t atOnce;      // after the check
    std::int32_t afterTicks;  // 2 s later
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0},           {86399000, 0, 0, 5}, {86399500, 0, 0, 5}, {kDay, 0, 5, 5},
      {kDay, 7, 7, 7},        {kDay, 5, 5, 5},     {-3600000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.elapsed) + " ms, " + std::to_string(c.spins) + " spins");
    restartWith({{"SpinWheelCount", rt::Value(c.spins)}, {"spinvalue", rt::Value(true)},
                 {"spinentry", rt::Value(1767225600000.0 + 9000 - c.elapsed)}});
    g_->spinentry = now() - c.elapsed;
    g_->SpinWheelCount = c.spins;
    g_->SpinWheelTimeHandler();
    EXPECT_EQ(g_->SpinWheelCount, c.atOnce);
    ask(*driver_, "advance 2000");
    EXPECT_EQ(g_->SpinWheelCount, c.afterTicks);
  }
}

// A new player's one spin from the title: the prize is in the file when its
// amount first shows, then the empty wheel counts down to the next spins.
TEST_F(WheelsTest, ANewPlayersOnlySpin) {
  ask(*driver_, "click spwheel");
  ASSERT_EQ(g_->spintimeshowww, 1);
  EXPECT_EQ(frameOf(pathIn(daily(), "")), 1);
  EXPECT_EQ(text(daily(), "spinner.ssr.sptxt"), "1");
  const double silver = g_->TotalsilvercoinCount;
  click(daily(), "spinner");
  ask(*driver_, "advance 2600");
  // The amount of the segment under the pointer.
  const std::vector<int> hit = under(daily(), 10, rt::partOf(daily(), "spinner1")->rotation());
  ASSERT_EQ(hit.size(), 1u);
  const std::string amount = std::to_string(rewards::dailyPrize(0, hit[0]));
  ASSERT_TRUE(advanceUntilText(daily(), "s1.ss1.ssb1", amount, 3000));
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("SpinWheelCount").toNumber(), 0);
  EXPECT_EQ(record->get("TotalsilvercoinCount").toNumber(), silver + std::stoi(amount));
  ask(*driver_, "advance 4000");
  EXPECT_TRUE(visible("spinmc"));
  EXPECT_TRUE(rt::partOf(daily(), "timebox")->visible());
  EXPECT_EQ(text(daily(), "timebox.hrtxt"), "23");
  EXPECT_EQ(text(daily(), "timebox.mintxt"), "59");
  const std::string seconds = text(daily(), "timebox.sectxt");
  ask(*driver_, "advance 1000");
  EXPECT_NE(text(daily(), "timebox.sectxt"), seconds) << "counting down";
  // Closing leads to the mini-game page.
  click(daily(), "sbtnClose");
  EXPECT_FALSE(visible("spinmc"));
  EXPECT_TRUE(visible("minigametitle"));
}

// Tier 1 (the second face): 100 + 300 + 20 + 100 + 50 + 200 + 100 + 200.
TEST_F(WheelsTest, EightSpinsPayEachSilverSegmentOnce) {
  g_->wheelpurchase = 1;
  g_->SpinWheelCount = 8;
  const double silver = g_->TotalsilvercoinCount;
  ask(*driver_, "click spwheel");
  for (int spin = 0; spin < 8; ++spin) {
    click(daily(), "spinner");
    ask(*driver_, "advance 6000");
  }
  EXPECT_EQ(g_->TotalsilvercoinCount - silver, 1070);
  EXPECT_EQ(g_->SpinWheelCount, 0);
}

// A refill that ends while a level is loaded opens the wheel at the next
// menu screen, not over the level.
TEST_F(WheelsTest, ARefillEndingDuringALevelWaitsForTheMenus) {
  g_->SpinWheelCount = 0;
  g_->spinvalue = true;
  g_->spinentry = now() - (kDay - 1500);
  g_->SpinWheelTimeHandler();
  placeFakeLevel();
  ask(*driver_, "advance 3000");
  EXPECT_EQ(g_->SpinWheelCount, 5) << "the top-up at once";
  EXPECT_EQ(g_->spintimeshowww, 0) << "not opened over the level";
  rt::pathAs<rt::Container>(&*g_, "MC1")->removeChildren();
  g_->gotoAndStop(std::string("selectionLevel"));
  EXPECT_EQ(g_->spintimeshowww, 1);
  EXPECT_TRUE(visible("spinmc"));
}

// A spin held from the record; the panel stays open on the empty face.
TEST_F(WheelsTest, AHeldFreeSpinPaysOneRowAndLeavesTheEmptyFace) {
  restartWith({{"spincountfree", rt::Value(std::int32_t{1})}});
  ASSERT_TRUE(visible("spinpackfree"));
  const double before = g_->NewTotalSkipCount + g_->NewTotalHintCount + g_->TotalGemCount;
  ask(*driver_, "click spinpackfree");
  ASSERT_TRUE(free()->visible());
  click(free(), "spinner");
  EXPECT_FALSE(g_->mouseChildren()) << "no presses during the spin";
  ask(*driver_, "advance 6000");
  EXPECT_TRUE(g_->mouseChildren());
  EXPECT_EQ(g_->spincountfree, 0);
  const double paid = g_->NewTotalSkipCount + g_->NewTotalHintCount + g_->TotalGemCount - before;
  EXPECT_TRUE(paid >= 1 && paid <= 3) << paid;
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(free(), "spinner"))->currentFrame(), 2);
  EXPECT_EQ(readRecord()->get("spincountfree").toNumber(), 0);
  // A press on the empty face asks for a rewarded advert.
  ask(*driver_, "press " + pathIn(free(), "spinner.spinsstxt"));
  EXPECT_GT(std::dynamic_pointer_cast<rt::MovieClip>(rt::pathOf(free(), "spinner.pros1"))->currentFrame(), 1);
}

// Closing the panel while the prize plays: the prize plays on and is paid.
TEST_F(WheelsTest, APrizeFoundIsPaidWhenThePanelClosesMeanwhile) {
  const double silver = g_->TotalsilvercoinCount;
  ask(*driver_, "click spwheel");
  click(daily(), "spinner");
  ask(*driver_, "advance 2700");
  click(daily(), "sbtnClose");
  ask(*driver_, "advance 8000");
  EXPECT_EQ(g_->SpinWheelCount, 0);
  EXPECT_GT(g_->TotalsilvercoinCount, silver);
}

// The panel made anew by the title screen in the middle of a free spin gives
// the game its input back.
TEST_F(WheelsTest, AFreeSpinCutShortByTheTitleGivesTheInputBack) {
  restartWith({{"spincountfree", rt::Value(std::int32_t{1})}});
  ask(*driver_, "click spinpackfree");
  click(free(), "spinner");
  ASSERT_FALSE(g_->mouseChildren());
  reenterTitle();
  EXPECT_TRUE(g_->mouseChildren());
}

// An advert-earned spin closes the panel when collected.
TEST_F(WheelsTest, AnAdvertEarnedSpinClosesThePanel) {
  ask(*driver_, "click eg");
  ask(*driver_, "click minigametitle.watchadbtn");
  ask(*driver_, "advance 3000");
  ASSERT_EQ(g_->spincountfree, 1);
  ASSERT_EQ(g_->freespinwatchadcount, 1);
  rt::Event press(rt::events::press);
  g_->spin_funfree(press);
  click(free(), "spinner");
  ask(*driver_, "advance 6000");
  EXPECT_EQ(g_->spincountfree, 0);
  EXPECT_FALSE(visible("spinmcfree"));
}

}  // namespace
