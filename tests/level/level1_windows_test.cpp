// Level 1's item windows iner1, iner2, iner6 and iner7 through the headless
// driver, each opened by a press on its container item in a saved game: where
// each rests for the counters it opens with and what waits there, iner1's two
// items taken in either order, iner2 opened by item 21, iner7's two views;
// and the step chains' rule that the step of the frame shown runs once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/step_chain.h"
#include "levels/level1/rgamecontainer1.h"
#include "support/level1_scenes.h"

namespace {

using Counters = std::vector<std::pair<const char*, std::int32_t>>;

class Level1WindowsTest : public test_support::Level1SceneTest {
 protected:
  // Room 1 of a saved game whose strip holds the items (newest first), with
  // the counters; then the window of the item in slot 1 opened and grown.
  void openWindow(std::vector<std::int32_t> strip, const Counters& counters) {
    rt::ObjectRef game = savedGame("main1");
    for (const auto& [key, value] : counters) game->set(key, rt::Value(value));
    rt::ListRef items = rt::makeList();
    for (std::int32_t id : strip) items->push(rt::Value(id));
    game->set("invFrameHint", rt::Value(items));
    start(game);
    ASSERT_TRUE(level1_);
    advance(1000);
    pressAt("mcContent.mcContainer.i1");
    advance(1000);
  }
  // Whether a visible slot of the strip shows the item.
  bool inStrip(std::int32_t id) {
    for (std::int32_t n = 1; n <= 34; ++n) {
      auto s = part<rt::MovieClip>("mcContent.mcContainer.i" + std::to_string(n));
      if (s && s->visible() && s->currentFrame() == id) return true;
    }
    return false;
  }
};

// Each window at its opening: the label it rests at, what takes presses
// there and what is hidden, by the counters it opens with.
TEST_F(Level1WindowsTest, EachWindowRestsAtItsFirstUnfinishedStep) {
  struct Case {
    const char* name;
    std::int32_t item;
    Counters counters;
    const char* window;
    const char* restsAt;
    std::vector<std::string> waiting;  // children of the window (".": the window) taking presses
    std::vector<std::string> hidden;
  };
  const Case cases[] = {
      {"iner1 closed", 1, {}, "iner1", "a1", {"."}, {}},
      {"iner1 open, both items", 1, {{"ipuzzle1", 1}}, "iner1", "a2", {"obj7", "obj8"}, {}},
      {"iner1 after item 7", 1, {{"ipuzzle1", 2}}, "iner1", "a2", {"obj8"}, {"obj7"}},
      {"iner1 after item 8", 1, {{"ipuzzle1", 1}, {"ipuzzle1a", 1}}, "iner1", "a2", {"obj7"}, {"obj8"}},
      {"iner2 locked", 16, {}, "iner2", "a1", {"objtext"}, {}},
      {"iner2 open", 16, {{"ipuzzle2", 1}}, "iner2", "a2", {"obj23"}, {}},
      {"iner6", 9, {}, "iner6", "", {}, {}},
      {"iner7 first view", 8, {}, "iner7", "a1", {"."}, {}},
      {"iner7 both views seen", 8, {{"ipuzzle7", 2}}, "iner7", "a1", {"."}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    openWindow({k.item}, k.counters);
    ASSERT_TRUE(shown("panell"));
    EXPECT_EQ(labelOf("panell"), k.window);
    EXPECT_EQ(labelOf("panell.mc"), k.restsAt);
    for (const std::string& child : k.waiting)
      EXPECT_TRUE(takesPresses(child == "." ? "panell.mc" : "panell.mc." + child)) << child;
    for (const std::string& child : k.hidden) EXPECT_FALSE(shown("panell.mc." + child)) << child;
  }
}

// iner2's first step shows the spark in its holder, and its spot message 8.
TEST_F(Level1WindowsTest, TheLockedCasketAsksForItsItem) {
  openWindow({16}, {});
  ASSERT_EQ(labelOf("panell.mc"), "a1");
  EXPECT_EQ(l().spark1->parent(), part("panell.mc.spark").get());
  pressAt("panell.mc.objtext");
  EXPECT_TRUE(shown("Mtxt"));
  EXPECT_EQ(part<rt::MovieClip>("Mtxt")->currentFrame(), 8);
}

// Each opening of iner6 marks it seen, also over the medium preset's 8.
TEST_F(Level1WindowsTest, OpeningTheNoteMarksItSeen) {
  for (std::int32_t before : {0, 1, 8}) {
    SCOPED_TRACE(before);
    openWindow({9}, {{"ipuzzle6", before}});
    EXPECT_EQ(l().ipuzzle6, 1);
    EXPECT_EQ(saved("ipuzzle6"), 1);
  }
}

// The box opened by a press, then items 7 and 8 in either order: the first
// leaves the window open, the second closes it and item 1 leaves the strip.
TEST_F(Level1WindowsTest, TheBoxGivesItsTwoItemsInEitherOrder) {
  for (bool sevenFirst : {true, false}) {
    SCOPED_TRACE(sevenFirst ? "7 first" : "8 first");
    openWindow({1}, {});
    ASSERT_EQ(labelOf("panell.mc"), "a1");
    pressAt("panell.mc");
    EXPECT_EQ(saved("ipuzzle1"), 1);
    advance(1000);
    ASSERT_EQ(labelOf("panell.mc"), "a2");
    pressAt(sevenFirst ? "panell.mc.obj7" : "panell.mc.obj8");
    advance(2500);
    EXPECT_TRUE(inStrip(sevenFirst ? 7 : 8));
    EXPECT_EQ(saved("ipuzzle1"), sevenFirst ? 2 : 1);
    EXPECT_EQ(saved("ipuzzle1a"), sevenFirst ? 0 : 1);
    ASSERT_TRUE(shown("panell")) << "one item is still inside";
    EXPECT_EQ(labelOf("panell"), "iner1");
    EXPECT_TRUE(inStrip(1));
    pressAt(sevenFirst ? "panell.mc.obj8" : "panell.mc.obj7");
    advance(2500);
    EXPECT_EQ(saved("ipuzzle1"), 3);
    EXPECT_EQ(saved("ipuzzle1a"), 1);
    EXPECT_FALSE(shown("panell")) << "the emptied box closes";
    EXPECT_FALSE(inStrip(1));
    EXPECT_TRUE(inStrip(7));
    EXPECT_TRUE(inStrip(8));
    for (const char* cue : {"boxopen_1", "rat_1", "flick_1"}) EXPECT_TRUE(lastSound(cue)) << cue;
  }
}

// Item 21 dropped on the locked casket opens it; item 23 taken closes it.
TEST_F(Level1WindowsTest, TheCasketOpensWithItem21) {
  openWindow({16, 21}, {});
  ASSERT_EQ(labelOf("panell.mc"), "a1");
  json drag = ask(*driver_, "drag " + std::string(kLevel) + ".mcContent.mcContainer.i2 " + kLevel + ".panell.mc");
  ASSERT_TRUE(drag["ok"]) << drag.dump();
  EXPECT_EQ(saved("ipuzzle2"), 1);
  EXPECT_FALSE(inStrip(21));
  advance(1000);
  EXPECT_TRUE(lastSound("fix_1"));
  ASSERT_EQ(labelOf("panell.mc"), "a2");
  pressAt("panell.mc.obj23");
  advance(2500);
  EXPECT_EQ(saved("ipuzzle2"), 3);
  EXPECT_FALSE(shown("panell"));
  EXPECT_FALSE(inStrip(16));
  EXPECT_TRUE(inStrip(23));
}

// iner7: the first press plays the card over to view two, with the keypad's
// code; once view two has been seen, presses switch the views at once.
TEST_F(Level1WindowsTest, TheCardTurnsOverAndBack) {
  openWindow({8}, {});
  ASSERT_EQ(labelOf("panell.mc"), "a1");
  EXPECT_EQ(saved("ipuzzle7"), 1);
  pressAt("panell.mc");
  EXPECT_NE(labelOf("panell.mc"), "a2") << "the first turn is animated";
  advance(1000);
  ASSERT_EQ(labelOf("panell.mc"), "a2");
  EXPECT_EQ(saved("ipuzzle7"), 2);
  EXPECT_TRUE(lastSound("handsc_1"));
  EXPECT_EQ(getAt("panell.mc.code")["text"], "738142");
  pressAt("panell.mc");
  EXPECT_EQ(labelOf("panell.mc"), "a1");
  pressAt("panell.mc");
  EXPECT_EQ(labelOf("panell.mc"), "a2");
  EXPECT_EQ(saved("ipuzzle7"), 2);
}

// A set-up that sends its clip to the frame shown during an event and binds
// its chain runs that frame's step once: as it binds, and not again when
// the event ends.
TEST_F(Level1WindowsTest, TheStepOfTheFrameShownRunsOnce) {
  openWindow({1}, {});
  auto window = part<rt::MovieClip>("panell.mc");
  ASSERT_TRUE(window);
  static int runs = 0;
  runs = 0;
  static constexpr level::StepRow kCounted[] = {
      {.label = "a1", .named = [](level::GameContainer&, const std::shared_ptr<rt::MovieClip>&) {
         ++runs;
         return false;
       }},
  };
  driver_->application()->loop().dispatch([&] {
    window->gotoAndStop(1);
    level::bindSteps(l(), window, kCounted);
    EXPECT_EQ(runs, 1) << "the step runs as its chain is bound";
  });
  EXPECT_EQ(runs, 1) << "and not again at the end of the event";
  advance(100);
  EXPECT_EQ(runs, 1);
  // A later arrival at the frame runs it again.
  window->gotoAndStop(2);
  window->gotoAndStop(1);
  EXPECT_EQ(runs, 2);
}

}  // namespace
