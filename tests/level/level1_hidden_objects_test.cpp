// Level 1's hidden-object pictures "zoom3" and "zoom5", played through the
// headless driver on the packaged level movie from saved games standing in
// them: finds and their flights, the page turn, the completion and its
// reward, the collect, the re-entries, zoom5's miss budget and zoom3's
// rapid-tap watch with its one-second tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level1/hidden_objects.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "support/level1_hidden.h"

namespace {

using test_support::Level1SceneRunTest;

class HiddenObjectsTest : public Level1SceneRunTest {
 protected:
  bool shown(const std::string& path) {
    auto o = part(path);
    return o && o->visible();
  }
  double alphaOf(const std::string& path) {
    auto o = part(path);
    return o ? o->alpha() : -1;
  }
  int frameOf(const std::string& path) {
    auto clip = part<rt::MovieClip>(path);
    return clip ? clip->currentFrame() : -1;
  }
  std::string text(const std::string& path) {
    auto t = part<rt::TextField>(path);
    return t ? t->text() : "<none>";
  }
  bool heard(std::size_t mark, const std::string& sound) {
    const std::vector<std::string> names = soundsSince(mark);
    return std::find(names.begin(), names.end(), sound) != names.end();
  }
  // Finds object n of zm3 by a press and waits for its flight to end.
  void find3(int n) {
    ASSERT_TRUE(pressOn("zm3.q" + std::to_string(n))) << "object " << n;
    advance(1200);
  }
  // zoom3 entered again from room 1, its watch off.
  void reenterZoom3() {
    level1_->gameMc->gotoAndStop(std::string("main1"));
    level1_->gameMc->gotoAndStop(std::string("zoom3"));
    level1_->enabletrue();
    level1_->counttuch = level1_->byke = level1_->puzzle78 = 0;
    level1::Rgamecontainer1* c = level1_;
    if (!c->myInterval) c->myInterval = c->every(1000, [c] { c->moveBtn(); });
  }
};

// A find: the object flies by the waypoint to its mark over the list, taking
// its list picture's size, and counts only once it has landed.
TEST_F(HiddenObjectsTest, AFindFliesToItsListPictureAndIsWrittenWhenItLands) {
  level1::Rgamecontainer1* c = resumeIn("zoom3");
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->mcGamePlayUI->visible());
  EXPECT_EQ(c->backFrame, "main1");
  EXPECT_EQ(text("zm3.txt"), "5");
  EXPECT_DOUBLE_EQ(alphaOf("zm3.objframe.i2"), 0.1);
  const std::size_t mark = soundMark();
  ASSERT_TRUE(pressOn("zm3.q2"));
  EXPECT_FALSE(inputOn()) << "presses are lost during the flight";
  EXPECT_TRUE(heard(mark, "sound90_1"));
  advance(600);
  EXPECT_TRUE(heard(mark, "invent_1")) << "the second leg";
  EXPECT_EQ(written("puzzle62"), 0) << "not found before it lands";
  advance(600);
  EXPECT_EQ(written("puzzle62"), 1);
  EXPECT_TRUE(inputOn());
  EXPECT_DOUBLE_EQ(alphaOf("zm3.objframe.i2"), 1);
  auto q2 = part("zm3.q2");
  auto k2 = part("zm3.k2");
  auto i2 = part("zm3.objframe.i2");
  EXPECT_DOUBLE_EQ(q2->alpha(), 0);
  EXPECT_DOUBLE_EQ(q2->x(), k2->x());
  EXPECT_DOUBLE_EQ(q2->y(), k2->y());
  EXPECT_NEAR(q2->width(), i2->width(), 0.5);
  // The landed clip still takes presses, to no effect.
  pressAt(k2->x(), k2->y());
  EXPECT_TRUE(inputOn());
  // Object 1 flies as its stand-in picture.
  find3(1);
  EXPECT_FALSE(shown("zm3.q1"));
  EXPECT_TRUE(shown("zm3.p1"));
  EXPECT_DOUBLE_EQ(alphaOf("zm3.p1"), 0);
  EXPECT_DOUBLE_EQ(part("zm3.p1")->x(), part("zm3.k1")->x());
  EXPECT_EQ(written("puzzle61"), 1);
}

// The page turn, then the completion with exactly one progress step and the
// reward panel; until page 1 is done, page 2's objects pass presses to the
// background.
TEST_F(HiddenObjectsTest, ThePageTurnsAndTheLastFindShowsTheRewardWithOneProgressStep) {
  level1::Rgamecontainer1* c =
      resumeIn("zoom3", {{"puzzle61", 1}, {"puzzle62", 1}, {"puzzle63", 1}, {"puzzle64", 1}});
  ASSERT_TRUE(c);
  EXPECT_FALSE(shown("zm3.q1")) << "found objects are hidden at entry";
  EXPECT_DOUBLE_EQ(alphaOf("zm3.objframe.i1"), 1);
  EXPECT_FALSE(pressOn("zm3.q6")) << "page 2's objects are deaf on page 1: the press reaches the background";
  const std::int32_t progress = c->procount;
  find3(5);
  EXPECT_EQ(written("scountf1"), 1);
  EXPECT_EQ(frameOf("zm3.objframe"), 2);
  EXPECT_DOUBLE_EQ(alphaOf("zm3.objframe.i6"), 0.1);
  EXPECT_EQ(c->procount, progress) << "a page turn is no progress step";
  find3(6);
  find3(7);
  EXPECT_FALSE(shown("zm3.hidenpanel"));
  find3(8);
  EXPECT_EQ(written("scountf1"), 2);
  EXPECT_EQ(written("HidPuzvar"), 1);
  EXPECT_EQ(written("procount"), progress + 2) << "one progress step";
  EXPECT_TRUE(shown("zm3.hidenpanel"));
  EXPECT_TRUE(shown("zm3.hidenpanel.obj"));
  EXPECT_FALSE(shown("zm3.hidenpanel.obj1"));
  EXPECT_EQ(part<rt::MovieClip>("zm3.hidenpanel.collect")->currentLabel(), "english");
}

// The whole picture by presses: every object, the collect (the HUD back at
// once, the reward animation), then room 1 with item 10.
TEST_F(HiddenObjectsTest, EveryObjectFoundAndCollectedLeadsToRoomOneWithItemTen) {
  level1::Rgamecontainer1* c = resumeIn("zoom3");
  ASSERT_TRUE(c);
  for (int n = 1; n <= 8; ++n) find3(n);
  EXPECT_EQ(written("HidPuzvar"), 1);
  const std::size_t mark = soundMark();
  ASSERT_TRUE(pressOn("zm3.hidenpanel.collect"));
  EXPECT_TRUE(heard(mark, "swoosh_1"));
  EXPECT_EQ(written("HidPuzvar"), 2);
  EXPECT_TRUE(c->mcGamePlayUI->visible());
  EXPECT_FALSE(inputOn()) << "until the reward has played";
  EXPECT_FALSE(shown("zm3.hidenpanel.collect"));
  EXPECT_TRUE(shown("zm3.hidenpanel.obj"));
  EXPECT_EQ(c->gameMc->currentLabel(), "zoom3");
  advance(3000);
  EXPECT_EQ(c->gameMc->currentLabel(), "main1");
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(held(10), 1);
}

// Re-entry: on page 2, with the reward waiting, with it collected (the item
// given only when no slot holds it).
TEST_F(HiddenObjectsTest, ReEntryRebuildsThePictureFromItsWrittenState) {
  {
    SCOPED_TRACE("page 2");
    ASSERT_TRUE(resumeIn("zoom3", {{"puzzle61", 1}, {"puzzle62", 1}, {"puzzle63", 1}, {"puzzle64", 1},
                                   {"puzzle65", 1}, {"puzzle67", 1}, {"scountf1", 1}}));
    EXPECT_EQ(frameOf("zm3.objframe"), 2);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(shown("zm3.q" + std::to_string(n))) << n;
    EXPECT_FALSE(shown("zm3.q7")) << "found";
    EXPECT_DOUBLE_EQ(alphaOf("zm3.objframe.i7"), 1);
    EXPECT_DOUBLE_EQ(alphaOf("zm3.objframe.i6"), 0.1);
    find3(6);
    EXPECT_EQ(written("puzzle66"), 1) << "page 2's objects take presses";
  }
  {
    SCOPED_TRACE("the reward waiting");
    ASSERT_TRUE(resumeIn("zoom3", {{"puzzle61", 1}, {"puzzle62", 1}, {"puzzle63", 1}, {"puzzle64", 1},
                                   {"puzzle65", 1}, {"puzzle66", 1}, {"puzzle67", 1}, {"puzzle68", 1},
                                   {"scountf1", 2}, {"HidPuzvar", 1}}));
    EXPECT_TRUE(shown("zm3.hidenpanel"));
    EXPECT_EQ(frameOf("zm3.objframe"), 1);
    EXPECT_DOUBLE_EQ(alphaOf("zm3.objframe.i1"), 0.1);
    EXPECT_TRUE(shown("zm3.q1")) << "no object is hidden";
    ASSERT_TRUE(pressOn("zm3.hidenpanel.collect"));
    advance(3000);
    EXPECT_EQ(level1_->gameMc->currentLabel(), "main1");
    EXPECT_EQ(held(10), 1);
  }
  for (bool holding : {false, true}) {
    SCOPED_TRACE(holding ? "collected, item 10 held" : "collected");
    // The scene leaves for room 1 on its arrival.
    level1::Rgamecontainer1* c = holding ? resumeIn("zoom3", {{"scountf1", 2}, {"HidPuzvar", 2}}, {10}, "main1")
                                         : resumeIn("zoom3", {{"scountf1", 2}, {"HidPuzvar", 2}}, {}, "main1");
    ASSERT_TRUE(c);
    EXPECT_EQ(held(10), 1);
    EXPECT_TRUE(inputOn());
  }
}

// A granted skip shows the reward at once; the objects stay wired, and
// finding the rest later adds a second progress step. The hint button runs
// the hint script, which glows the first unfound object.
TEST_F(HiddenObjectsTest, ASkipShowsTheRewardAndTheHintGlowsTheFirstUnfoundObject) {
  level1::Rgamecontainer1* c = resumeIn("zoom3", {{"puzzle61", 1}});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->videoID1, 5);
  const std::int32_t progress = c->procount;
  c->funskip1Puzzle(true);
  EXPECT_EQ(written("HidPuzvar"), 1);
  EXPECT_EQ(written("procount"), progress + 2);
  EXPECT_TRUE(shown("zm3.hidenpanel"));
  EXPECT_TRUE(inputOn());
  // The panel covers most of the picture: the objects' own presses, one by one.
  for (std::size_t n = 2; n <= 8; ++n) {
    level1::hidden::objectPressed(*c, level1::zoom3Scene(), n);
    advance(1200);
  }
  EXPECT_EQ(written("scountf1"), 2);
  EXPECT_EQ(written("HidPuzvar"), 1);
  EXPECT_EQ(written("procount"), progress + 4) << "the completion after a skip adds its own step";

  c = resumeIn("zoom3", {{"puzzle61", 1}});
  ASSERT_TRUE(c);
  ASSERT_TRUE(pressOn("zm3.fhint"));
  EXPECT_EQ(c->HID, 62);
  EXPECT_EQ(c->backGoLabel, "zoom3");
  EXPECT_TRUE(g_->mcHintPuzzleContainer && g_->mcHintPuzzleContainer->visible()) << "a glow is charged in hard mode";
}

// zoom5's budget: misses 1 to 4 count down, the fifth shows 0 and takes
// the input, the tip follows 250 ms later and the budget is full again; a
// written 0 is full at the next entry.
TEST_F(HiddenObjectsTest, ZoomFivesFifthMissBringsTheTipAndRefillsTheBudget) {
  level1::Rgamecontainer1* c = resumeIn("zoom5", {{"countt5", 0}});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->backFrame, "main3");
  EXPECT_EQ(text("zm5.txt"), "5") << "an unset budget is full";
  ASSERT_TRUE(pressOn("zm5.q7"));
  EXPECT_EQ(c->countt5, 5) << "a page-2 object on page 1 spends no miss";
  const struct {
    int miss;
    const char* shows;
    bool input;
  } misses[] = {{1, "4", true}, {2, "3", true}, {3, "2", true}, {4, "1", true}, {5, "0", false}};
  for (const auto& m : misses) {
    SCOPED_TRACE(m.miss);
    ASSERT_TRUE(pressOn("zm5.touch"));
    EXPECT_EQ(text("zm5.txt"), m.shows);
    EXPECT_EQ(written("countt5"), 5 - m.miss);
    EXPECT_EQ(inputOn(), m.input);
  }
  advance(200);
  EXPECT_FALSE(shown("zm5.tt"));
  advance(100);
  EXPECT_TRUE(shown("zm5.tt"));
  EXPECT_EQ(written("countt5"), 5) << "refilled as the tip starts";
  EXPECT_EQ(text("zm5.txt"), "0") << "until the tip ends";
  advance(2000);
  EXPECT_FALSE(shown("zm5.tt"));
  EXPECT_EQ(text("zm5.txt"), "5");
  EXPECT_TRUE(inputOn());
  // A budget left at 2 is kept at the next entry.
  ASSERT_TRUE(resumeIn("zoom5", {{"countt5", 2}}));
  EXPECT_EQ(text("zm5.txt"), "2");
}

// zoom5's own flights, page turn and reward: one leg to the object's fixed
// point at its size, object 5 hidden once found, six objects a page, and
// room 3 with item 31.
TEST_F(HiddenObjectsTest, ZoomFiveLandsOnItsPointsAndRewardsItemThirtyOneInRoomThree) {
  level1::Rgamecontainer1* c = resumeIn(
      "zoom5", {{"puzzle41", 1}, {"puzzle42", 1}, {"puzzle43", 1}, {"puzzle44", 1}, {"puzzle45", 1}});
  ASSERT_TRUE(c);
  const double width = part("zm5.q6")->width();
  ASSERT_TRUE(pressOn("zm5.q6"));
  advance(600);
  EXPECT_EQ(written("puzzle46"), 1);
  EXPECT_DOUBLE_EQ(part("zm5.q6")->x(), 81.8);
  EXPECT_DOUBLE_EQ(part("zm5.q6")->y(), 141);
  EXPECT_DOUBLE_EQ(part("zm5.q6")->width(), width);
  EXPECT_DOUBLE_EQ(alphaOf("zm5.q6"), 0);
  EXPECT_EQ(written("scountf2"), 1);
  EXPECT_EQ(frameOf("zm5.objframe"), 2);

  ASSERT_TRUE(resumeIn("zoom5", {{"puzzle41", 1}, {"puzzle42", 1}, {"puzzle43", 1}, {"puzzle44", 1}, {"puzzle46", 1}}));
  ASSERT_TRUE(pressOn("zm5.q5"));
  advance(600);
  EXPECT_FALSE(shown("zm5.q5")) << "object 5 is hidden once found";

  c = resumeIn("zoom5", {{"puzzle47", 1}, {"puzzle48", 1}, {"puzzle49", 1}, {"puzzle50", 1}, {"puzzle51", 1},
                         {"scountf2", 1}});
  ASSERT_TRUE(c);
  const std::int32_t progress = c->procount;
  ASSERT_TRUE(pressOn("zm5.q12"));
  advance(600);
  EXPECT_EQ(written("puzzle52"), 1);
  EXPECT_EQ(written("HidPuzvar1"), 1);
  EXPECT_EQ(written("procount"), progress + 2);
  ASSERT_TRUE(pressOn("zm5.hidenpanel.collect"));
  EXPECT_EQ(written("HidPuzvar1"), 2);
  advance(3000);
  EXPECT_EQ(c->gameMc->currentLabel(), "main3");
  EXPECT_EQ(held(31), 1);
}

// zoom3's watch as taps on the background ('t') and ticks ('T'): the tip
// comes at the first tick that finds 7 to 9 taps among the first four
// ticks; the tenth tap clears the watch and the next switches it on.
TEST_F(HiddenObjectsTest, TheRapidTapWatchShowsTheTipOnABurstBeforeTheFourthTick) {
  level1::Rgamecontainer1* c = resumeIn("zoom3");
  ASSERT_TRUE(c);
  const struct {
    const char* taps;
    bool tip;
    std::int32_t watch, counted;
  } cases[] = {
      {"tttttttT", true, 0, 0},        {"ttttttT", false, 1, 6},     {"tttTttttT", true, 0, 0},
      {"ttttttTTTtT", true, 0, 0},     {"ttttttTTTTtT", false, 1, 7}, {"ttttttttttT", false, 0, 0},
      {"tttttttttttttttttT", true, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.taps);
    reenterZoom3();
    const rt::TimerHandle tick = c->myInterval;
    for (const char* at = k.taps; *at; ++at) {
      if (*at == 't') ASSERT_TRUE(pressOn("zm3.touch"));
      else c->moveBtn();
    }
    EXPECT_EQ(shown("zm3.tt"), k.tip);
    EXPECT_EQ(inputOn(), !k.tip);
    EXPECT_EQ(c->puzzle78, k.watch);
    EXPECT_EQ(c->counttuch, k.counted);
    EXPECT_EQ(c->myInterval == 0, k.tip) << "the tick stops while the tip plays";
    if (!k.tip) {
      EXPECT_EQ(c->myInterval, tick);
    }
  }
  // The tip's end: input on, the tip at rest and hidden, the tick again.
  advance(2000);
  EXPECT_FALSE(shown("zm3.tt"));
  EXPECT_TRUE(inputOn());
  EXPECT_NE(c->myInterval, 0u);
  EXPECT_EQ(frameOf("zm3.tt"), 1);
  EXPECT_EQ(written("puzzle78"), 1) << "switching the watch off is not written";
}

// The watch left running in room 1 with a burst counted: its tick counts
// nothing there and leaves the level's input on.
TEST_F(HiddenObjectsTest, TheWatchsTickOutsideZoomThreeLeavesTheRoomAlone) {
  level1::Rgamecontainer1* c = resumeIn("zoom3");
  ASSERT_TRUE(c);
  for (int tap = 0; tap < 7; ++tap) ASSERT_TRUE(pressOn("zm3.touch"));
  ASSERT_TRUE(pressOn("downbtn"));
  ASSERT_EQ(c->gameMc->currentLabel(), "main1");
  const rt::TimerHandle tick = c->myInterval;
  advance(3100);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(c->byke, 0);
  EXPECT_EQ(c->counttuch, 7);
  EXPECT_EQ(c->myInterval, tick) << "the tick goes on";
}

}  // namespace
