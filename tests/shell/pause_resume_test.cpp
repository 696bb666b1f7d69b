// The pause, the background and the return through a headless run, with
// level 1's packaged movie handed over as the level road hands it over: the
// level frozen in play (its timer, its input, its progress value and state
// on file) and left alone outside play; the overlays; activation resuming
// nothing; continue restarting one play timer however often it runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "level_road/level_road_part.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "runtime/content/package.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;
using Listener = rt::DisplayObject::Listener;

class PauseResumeTest : public test_support::LevelRunTest {
 protected:

  // Level 1 handed over: in play (on its intro "zoom1"), or held on "start"
  // as while an entry advert shows.
  level1::Rgamecontainer1& handOver(bool inPlay) {
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1");
    EXPECT_TRUE(level_.container);
    if (auto parent = level_.root->parent()) parent->removeChild(level_.root.get());
    g_->adloading = !inPlay;
    EXPECT_TRUE(g_->FileAfterloaded());
    EXPECT_EQ(label(), inPlay ? "zoom1" : "start");
    return *level_.container;
  }
  std::string label() const { return level_.container->gameMc->currentLabel(); }
  bool shown(const char* name) const {
    auto object = g_->getChildByName(name);
    return object && object->visible();
  }
  double frameRate() { return driver_->application()->lifecycle().frameRate(); }
  // How many listeners of this handler gameMc holds (they are taken off).
  std::size_t takeOff(level1::Rgamecontainer1& c, void (level::LevelContainer::*op)(rt::Event&)) {
    const Listener mine = c.listener(op);
    return c.gameMc->removeListenersWhere([&mine](const Listener& l) { return l.sameAs(mine); });
  }
  rt::ObjectRef bandGame1() {
    rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
    EXPECT_TRUE(band.ok) << band.error;
    return band.ok ? band.value.object()->get("Game1").object() : nullptr;
  }
  void continueOnce() {
    rt::Event press(rt::events::press);
    g_->continueFun(press);
  }

};

// The HUD's pause in play: the pop-up in the current language, the level
// frozen, its progress value in PROGRESS_COUNT and (as a copy) in the record,
// its state in its band file, the switches in the record.
TEST_F(PauseResumeTest, PauseInPlayFreezesTheLevelAndStoresItsState) {
  level1::Rgamecontainer1& c = handOver(true);
  ASSERT_NE(c.id, 0) << "play runs its timer";
  ASSERT_TRUE(c.gameMc->hasEventListener(rt::events::press, c.listener(&level::LevelContainer::zoomFun)));
  c.pcount = 7;
  c.timeCount = 41;
  c.keepProgress(level::key::timeCount);
  g_->bgsoundon = false;
  if (!c.pauseMc) {  // the UI library's themed pause widget, as a plain two-frame clip
    c.pauseMc = std::make_shared<rt::MovieClip>();
    auto def = std::make_shared<rt::content::ClipDef>();
    def->totalFrames = 2;
    c.pauseMc->setDefinition(def, nullptr);
  }
  c.pauseMc->gotoAndStop(2);

  g_->pauseGame();

  EXPECT_TRUE(shown("popupMc1"));
  EXPECT_FALSE(shown("popupMc"));
  EXPECT_EQ(rt::pathAs<rt::MovieClip>(g_.get(), "popupMc1.txt")->currentLabel(), g_->Language);
  EXPECT_TRUE(g_->_isAppInBackground);
  EXPECT_TRUE(c.pausevar);
  EXPECT_EQ(c.id, 0);
  EXPECT_EQ(c.pauseMc->currentFrame(), 1);
  EXPECT_FALSE(c.gameMc->hasEventListener(rt::events::press, c.listener(&level::LevelContainer::zoomFun)));
  EXPECT_EQ(g_->PROGRESS_COUNT->at(1).toInt(), 7);
  // The record on file, decoded apart from the shell.
  rt::ObjectRef record = readRecord();
  ASSERT_TRUE(record);
  ASSERT_TRUE(record->get("PROGRESS_COUNT").isList());
  EXPECT_EQ(record->get("PROGRESS_COUNT").list()->at(1).toInt(), 7);
  EXPECT_FALSE(record->get("bgsoundon").toBoolean());
  EXPECT_TRUE(record->get("effctsound").toBoolean());
  EXPECT_NE(g_->sharedobj3->get("PROGRESS_COUNT").list(), g_->PROGRESS_COUNT) << "the record holds a copy";
  g_->PROGRESS_COUNT->set(1, rt::Value(9));
  EXPECT_EQ(g_->sharedobj3->get("PROGRESS_COUNT").list()->at(1).toInt(), 7);
  rt::ObjectRef game1 = bandGame1();
  ASSERT_TRUE(game1);
  EXPECT_EQ(game1->get("timeCount").toInt(), 41);
  // Frozen: no tick counts.
  ask(*driver_, "advance 5000");
  EXPECT_EQ(c.timeCount, 41);
  EXPECT_EQ(driver_->application()->sound().playingCount(), 0u);
}

// Outside play the pause only shows the pop-up and stores: no log, no
// progress value, the level's timer and handlers as they were; continue
// leaves its flag set and adds no handler.
TEST_F(PauseResumeTest, PauseOnStartLeavesTheLevelAlone) {
  level1::Rgamecontainer1& c = handOver(false);
  c.pcount = 7;
  const rt::TimerHandle timer = c.id;
  const Listener toStart = g_->handler(&level_road::LevelRoadPart::displayToStartGame);
  ASSERT_TRUE(c.gameMc->hasEventListener(rt::events::press, toStart));
  g_->Language = "german";
  {
    rt::log::Capture log;
    g_->pauseGame();
    EXPECT_EQ(log.text(), "");
  }
  EXPECT_TRUE(shown("popupMc1"));
  EXPECT_EQ(rt::pathAs<rt::MovieClip>(g_.get(), "popupMc1.txt")->currentLabel(), "german");
  EXPECT_TRUE(c.pausevar);
  EXPECT_EQ(c.id, timer);
  EXPECT_EQ(g_->PROGRESS_COUNT->at(1).toInt(), 0);
  EXPECT_TRUE(c.gameMc->hasEventListener(rt::events::press, toStart));
  EXPECT_TRUE(bandGame1()) << "the state is stored all the same";

  ask(*driver_, "press popupMc1.continu");
  EXPECT_FALSE(shown("popupMc1"));
  EXPECT_TRUE(c.pausevar) << "the level clears it when play begins";
  EXPECT_EQ(c.id, timer);
  EXPECT_EQ(takeOff(c, &level::LevelContainer::zoomFun), 0u);
  EXPECT_EQ(label(), "start");
}

// The application sent away and back, in play and on "start": the overlay,
// the frame rates, the level frozen when in play; activation resumes
// nothing; one press on the overlay does.
TEST_F(PauseResumeTest, BackgroundAndReturn) {
  for (bool inPlay : {true, false}) {
    SCOPED_TRACE(inPlay ? "in play" : "on start");
    level1::Rgamecontainer1& c = handOver(inPlay);
    c.pcount = 5;
    g_->PROGRESS_COUNT->set(1, rt::Value(0));
    const std::int32_t time = c.timeCount;
    g_->pauseGame();  // a paused game sent away comes back on the other overlay

    ask(*driver_, "app deactivate");
    EXPECT_TRUE(shown("popupMc"));
    EXPECT_FALSE(shown("popupMc1"));
    EXPECT_DOUBLE_EQ(frameRate(), 0.1);
    EXPECT_TRUE(g_->_isAppInBackground);
    EXPECT_TRUE(c.pausevar);
    EXPECT_EQ(g_->PROGRESS_COUNT->at(1).toInt(), inPlay ? 5 : 0);
    EXPECT_TRUE(bandGame1());

    ask(*driver_, "app activate");
    EXPECT_DOUBLE_EQ(frameRate(), 24);
    EXPECT_TRUE(driver_->application()->lifecycle().landscape());
    EXPECT_FALSE(g_->_isAppInBackground);
    EXPECT_TRUE(shown("popupMc")) << "activation alone resumes nothing";
    EXPECT_TRUE(c.pausevar);
    if (inPlay) {
      EXPECT_EQ(c.id, 0);
    }
    ask(*driver_, "advance 3000");
    EXPECT_EQ(c.timeCount, time);

    ask(*driver_, "press popupMc");
    EXPECT_FALSE(shown("popupMc"));
    EXPECT_EQ(c.pausevar, !inPlay);
    ask(*driver_, "advance 2000");
    EXPECT_EQ(c.timeCount, inPlay ? time + 2 : time);
  }
}

// Continue twice after a pause: one play timer (one tick a second) and one
// of each handler.
TEST_F(PauseResumeTest, TwoContinuesLeaveOneTimerAndOneOfEachHandler) {
  level1::Rgamecontainer1& c = handOver(true);
  g_->pauseGame();
  ask(*driver_, "press popupMc1.continu");
  continueOnce();
  EXPECT_FALSE(c.pausevar);
  EXPECT_FALSE(shown("popupMc1"));
  EXPECT_DOUBLE_EQ(frameRate(), 24);
  const std::int32_t time = c.timeCount;
  ask(*driver_, "advance 1000");
  EXPECT_EQ(c.timeCount, time + 1);
  ask(*driver_, "advance 4000");
  EXPECT_EQ(c.timeCount, time + 5);
  EXPECT_EQ(takeOff(c, &level::LevelContainer::zoomFun), 1u);
  EXPECT_EQ(takeOff(c, &level::LevelContainer::upFun), 1u);
  EXPECT_EQ(takeOff(c, &level::LevelContainer::upFun1), 1u);
}

// Continue with no level loaded restarts the menu music when it is on.
TEST_F(PauseResumeTest, ContinueInTheMenusRestartsTheMusic) {
  for (bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    g_->bgsoundon = music;
    ask(*driver_, "app deactivate");
    ask(*driver_, "app activate");
    EXPECT_EQ(driver_->application()->sound().playingCount(), 0u);
    ask(*driver_, "press popupMc");
    bool menuMusic = false;
    for (const auto& channel : driver_->application()->sound().playingChannels())
      menuMusic = menuMusic || channel->name() == "bgSnd";
    EXPECT_EQ(menuMusic, music);
  }
}

// The two overlays are drawn over the running level.
TEST_F(PauseResumeTest, TheOverlaysAreDrawn) {
  handOver(true);
  plat::Renderer renderer;
  plat::Image plain(1920, 1100);
  renderer.renderStage(driver_->application()->stage(), plain);
  for (const char* overlay : {"popupMc1", "popupMc"}) {
    SCOPED_TRACE(overlay);
    if (std::string(overlay) == "popupMc1") g_->pauseGame();
    else ask(*driver_, "app deactivate");
    ask(*driver_, "screenshot " + (storage_ / (std::string(overlay) + ".png")).string());
    EXPECT_FALSE(fileBytes(std::string(overlay) + ".png").empty());
    plat::Image image(1920, 1100);
    renderer.renderStage(driver_->application()->stage(), image);
    EXPECT_GE(renderer.stats().textRuns, 2) << "the title and the line or button";
    // The shade darkens the level everywhere.
    const std::uint8_t* before = plain.row(50) + 50 * 4;
    const std::uint8_t* after = image.row(50) + 50 * 4;
    EXPECT_LT(after[0] + after[1] + after[2], before[0] + before[1] + before[2] + 1);
    ask(*driver_, "app activate");
    continueOnce();
  }
}

// The small operations: the level slots, the silver pick-up tally.
TEST_F(PauseResumeTest, LevelSlotsAndSilverTally) {
  ASSERT_TRUE(g_->Main_gamearr);
  EXPECT_EQ(g_->Main_gamearr->size(), 31u) << "made by the declaration frame";
  g_->ssst = 3;
  const std::int32_t before = g_->levelslcountss->at(3).toInt();
  g_->CalculatelevelslcountssSpent(4);
  g_->CalculatelevelslcountssSpent(5);
  EXPECT_EQ(g_->levelslcountss->at(3).toInt(), before + 2);
  EXPECT_EQ(g_->sharedobj3->get("levelslcountss").list(), g_->levelslcountss);
  rt::log::Capture log;
  g_->CalculatelevelslcountssSpent(0);
  EXPECT_TRUE(log.contains("not counted"));
  EXPECT_EQ(g_->levelslcountss->at(3).toInt(), before + 2);
}

}  // namespace
