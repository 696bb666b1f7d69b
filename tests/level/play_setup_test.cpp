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
#include "runtime/core/log.h"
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

// Medium mode raises counters in memory at every start, never lowering a
// higher restored value; three counters are stored with each raise.
TEST_F(PlaySetupTest, MediumModeRaisesCountersInMemoryAndStoresOnlyTheRaises) {
  g_->Hardmode = false;
  g_->Mediummode = true;
  rt::ObjectRef state = saved({{"labelname", rt::Value("main1")}, {"_Mediummode", rt::Value(true)},
                               {"puzzle91", rt::Value(std::int32_t{9})}, {"ipuzzle6", rt::Value(std::int32_t{9})},
                               {"puzzle14", rt::Value(std::int32_t{6})}, {"puzzle32", rt::Value(std::int32_t{3})}});
  level1::Rgamecontainer1& c = play(state);
  EXPECT_EQ(c.ipuzzle6, 9) << "never lowered";
  EXPECT_EQ(c.puzzle32, 3) << "never lowered";
  EXPECT_EQ(c.ipuzzle5, 4) << "raised in memory";
  EXPECT_FALSE(state->has("ipuzzle5")) << "and not stored";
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

// Everything a level starts is its own: its timeouts, intervals and tweens
// (a tween of a cached widget too) run no more, and its handlers leave the
// cached widgets, once the level is torn down or its container destroyed.
TEST_F(PlaySetupTest, WhatALevelStartsEndsWithTheLevel) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "container destroyed" : "level torn down");
    level1::Rgamecontainer1& c = play(saved({{"labelname", rt::Value("main1")}, {"puzzle91", rt::Value(std::int32_t{9})}}));
    ASSERT_TRUE(c.settingMc && c.mcGamePlayUI);
    const std::shared_ptr<rt::MovieClip> settings = c.settingMc;
    const std::shared_ptr<rt::DisplayObject> menu = rt::partOf(c.mcGamePlayUI, "Menu");
    ASSERT_TRUE(menu);
    const auto byLevel =
        rt::DisplayObject::Listener::method(static_cast<level::GameContainer*>(&c), &level::GameContainer::onclickMenu);
    ASSERT_TRUE(menu->hasEventListener(rt::events::press, byLevel));
    auto ran = std::make_shared<int>(0);
    c.after(100, [ran] { ++*ran; });
    c.every(100, [ran] { ++*ran; });
    rt::TweenVars vars;
    vars.y = 40;
    vars.onComplete = [ran] { ++*ran; };
    ASSERT_NE(c.tween(settings, 0.5, std::move(vars)), 0u);
    const rt::TimerHandle playTimer = c.id;
    rt::EventLoop& loop = driver_->application()->loop();
    ASSERT_TRUE(loop.isScheduled(playTimer));
    if (destroyed) {
      std::weak_ptr<level1::Rgamecontainer1> gone = level_.container;
      if (auto layer = rt::pathAs<rt::Container>(g_.get(), "MC1")) layer->removeChildren();
      g_->MainRefMc = nullptr;
      level_ = {};
      ASSERT_TRUE(gone.expired()) << "the container is destroyed";
    } else {
      c.endLevel();
      EXPECT_EQ(c.after(10, [ran] { ++*ran; }), 0u) << "a level that has ended starts nothing";
    }
    ask(*driver_, "advance 1000");
    EXPECT_EQ(*ran, 0);
    EXPECT_FALSE(loop.isScheduled(playTimer));
    EXPECT_FALSE(shell::Environment::current().tweens->isTweening(settings.get()));
    EXPECT_FALSE(menu->hasEventListener(rt::events::press, byLevel));
  }
}

// Damaged resume labels and play times in a saved game: a label that is not
// one of the level's rooms and scenes (a screen of the framework, or no label
// at all) and a play time beyond what the play timer counts restore as
// absent, logged; play then resumes in the first room and the clock from 0,
// and it stops at the most it counts rather than overflowing.
TEST_F(PlaySetupTest, DamagedResumeLabelsAndPlayTimesRestoreAsAbsent) {
  struct Case {
    rt::Value label;
    rt::Value time;
    const char* resumed;
    std::int32_t restored;
    std::int32_t afterTick;
    bool logged;
  };
  constexpr std::int32_t most = level::kMostPlayTime;
  const Case cases[] = {
      {rt::Value("main2"), rt::Value(std::int32_t{125}), "main2", 125, 126, false},
      {rt::Value("zoom7"), rt::Value(std::int32_t{0}), "zoom7", 0, 1, false},
      {rt::Value("start"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("inst"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("add"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("empty"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("cong"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("game"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("reset"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("main9"), rt::Value(std::int32_t{7}), "main1", 7, 8, true},
      {rt::Value("main3"), rt::Value(std::int32_t{2147483647}), "main3", 0, 1, true},
      {rt::Value("main3"), rt::Value(2147483647.0), "main3", 0, 1, true},
      {rt::Value("main3"), rt::Value(std::int32_t{-5}), "main3", 0, 1, true},
      {rt::Value("main3"), rt::Value(std::int32_t{most + 1}), "main3", 0, 1, true},
      {rt::Value("main3"), rt::Value(std::int32_t{most - 1}), "main3", most - 1, most, false},
      {rt::Value("main3"), rt::Value(std::int32_t{most}), "main3", most, most, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label.debugString() + " " + k.time.debugString());
    rt::log::Capture log;
    // Saved in the shell's help mode (hard), so that it is not wiped.
    level1::Rgamecontainer1& c = play(saved({{"labelname", k.label},
                                             {"timeCount", k.time},
                                             {"_Hardmode", rt::Value(true)},
                                             {"puzzle91", rt::Value(std::int32_t{9})}}));
    EXPECT_EQ(label(), k.resumed);
    EXPECT_EQ(c.timeCount, k.restored);
    EXPECT_EQ(log.contains("key labelname") || log.contains("key timeCount"), k.logged) << log.text();
    ask(*driver_, "advance 1000");
    EXPECT_EQ(c.timeCount, k.afterTick);
  }
}

}  // namespace
