// The in-level set-up of "game" on level 1's packaged movie: the first scene,
// the help-mode check, the medium mode's presets, the holders a movie must
// carry, and the inventory's scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;

class PlaySetupTest : public test_support::LevelRunTest {
 protected:
  level1::Rgamecontainer1& play(rt::ObjectRef state) {
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1", std::nullopt, state);
    EXPECT_TRUE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
    level_.container->gameMc->gotoAndStop(std::string("game"));
    return *level_.container;
  }
  static rt::ObjectRef saved(std::initializer_list<std::pair<const char*, rt::Value>> keys) {
    rt::ObjectRef o = rt::makeObject();
    o->set("saved", rt::Value("saved"));
    for (const auto& [key, value] : keys) o->set(key, value);
    return o;
  }
  std::string label() const { return level_.container->gameMc->currentLabel(); }

};

TEST_F(PlaySetupTest, PlayBeginsWithTheIntroUntilItIsFinishedThenWhereTheGameWasLeft) {
  struct Case {
    std::int32_t puzzle91;
    const char* endsOn;
  };
  for (const Case& k : {Case{0, "zoom1"}, Case{4, "zoom1"}, Case{9, "main2"}}) {
    SCOPED_TRACE(k.puzzle91);
    level1::Rgamecontainer1& c =
        play(saved({{"labelname", rt::Value("main2")}, {"_Hardmode", rt::Value(true)}, {"puzzle91", rt::Value(k.puzzle91)}}));
    EXPECT_EQ(label(), k.endsOn);
    EXPECT_EQ(c.inventaryitemcount, 34);
    EXPECT_FALSE(c.pausevar);
    EXPECT_NE(c.id, 0u) << "the play timer runs";
  }
}

// A game saved in hard mode, entered while the shell is in medium mode, is
// wiped and begins again with the intro; the new mode is recorded.
TEST_F(PlaySetupTest, AGameSavedInAnotherHelpModeStartsAgain) {
  g_->Hardmode = false;
  g_->Mediummode = true;
  rt::ObjectRef state = saved({{"labelname", rt::Value("main2")}, {"_Hardmode", rt::Value(true)},
                               {"puzzle91", rt::Value(std::int32_t{9})}, {"puzzle1", rt::Value(std::int32_t{1})}});
  level1::Rgamecontainer1& c = play(state);
  EXPECT_EQ(label(), "zoom1");
  ASSERT_NE(c.sharedobj->data, state);
  EXPECT_EQ(g_->members().get("Game1").object(), c.sharedobj->data);
  EXPECT_FALSE(c.sharedobj->data->has("puzzle1"));
  EXPECT_TRUE(c._Mediummode);
  EXPECT_FALSE(c._Hardmode);
  EXPECT_TRUE(c.sharedobj->data->get("_Mediummode").toBoolean());
  EXPECT_FALSE(c.sharedobj->data->get("_Hardmode").toBoolean());
}

// Medium mode presets counters in memory at every start (a higher restored
// value lowered too); three counters are only raised, and each raise stored.
TEST_F(PlaySetupTest, MediumModePresetsCountersInMemoryAndStoresOnlyTheRaises) {
  g_->Hardmode = false;
  g_->Mediummode = true;
  rt::ObjectRef state = saved({{"labelname", rt::Value("main1")}, {"_Mediummode", rt::Value(true)},
                               {"puzzle91", rt::Value(std::int32_t{9})}, {"ipuzzle6", rt::Value(std::int32_t{9})},
                               {"puzzle14", rt::Value(std::int32_t{6})}});
  level1::Rgamecontainer1& c = play(state);
  EXPECT_EQ(c.ipuzzle6, 8) << "lowered in memory";
  EXPECT_EQ(state->get("ipuzzle6").toInt(), 9) << "and not stored";
  EXPECT_EQ(c.puzzle7, 2);
  EXPECT_FALSE(state->has("puzzle7"));
  EXPECT_EQ(c.puzzle9, 1);
  EXPECT_EQ(state->get("puzzle9").toInt(), 1) << "a raise is stored";
  EXPECT_EQ(c.puzzle14, 6) << "never lowered";
  EXPECT_EQ(state->get("puzzle14").toInt(), 6);
}

// A movie whose play frame lacks a holder the set-up fills is refused when it
// is handed over, before anything is placed.
TEST_F(PlaySetupTest, AMovieWithoutAPlayHolderIsRefusedAtTheHandOver) {
  std::ifstream in(std::string(DH_SOURCE_DATA_DIR) + "/movies/DE_1.movie");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string line = "  place holder name gamebtn frames 5-18\n";
  ASSERT_NE(text.find(line), std::string::npos);
  text.erase(text.find(line), line.size());
  level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1", text);
  ASSERT_TRUE(level_.container);
  std::optional<std::string> problem = level_.container->handOverProblem();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("gamebtn"), std::string::npos) << *problem;
  EXPECT_FALSE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
  EXPECT_FALSE(level_.container->sharedobj);
}

// The inventory's scroll: the strip eases to its place in half a second; a
// report while paused moves nothing.
TEST_F(PlaySetupTest, TheInventoryScrollsToTheReportedFractionUnlessPaused) {
  level1::Rgamecontainer1& c = play(saved({{"labelname", rt::Value("main1")}, {"_Hardmode", rt::Value(true)},
                                         {"puzzle91", rt::Value(std::int32_t{9})}}));
  auto strip = rt::pathOf(c.gameMc, "mcContent.mcContainer");
  ASSERT_TRUE(strip);
  ASSERT_TRUE(c.mcScrollbar && c.mcScrollbar->bound());
  const double scrollable = strip->height() - 580;
  c.pausevar = true;
  c.update(1);
  ask(*driver_, "advance 600");
  EXPECT_EQ(strip->y(), 0);
  c.pausevar = false;
  c.update(0.5);
  ask(*driver_, "advance 600");
  EXPECT_DOUBLE_EQ(strip->y(), -std::round(scrollable * 0.5));
  EXPECT_TRUE(c.hintnewvar);
}

}  // namespace
