// The ways out of a level and the language change inside one, through the
// headless driver on level 1 reached by its road: title, chapter tile,
// level slot, game page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CL_UI/common_code.h"
#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/services/service_doubles.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/tween/tween_manager.h"
#include "shell/environment.h"
#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "shell/save_record.h"
#include "tests/support/headless_run.h"

namespace {

class LevelExitTest : public test_support::LevelRunTest {
 protected:
  void prepareStorage() override { writeStartRecord(); }
  bool analyticsSaid(const std::string& text) {
    for (const std::string& line : driver_->application()->doubles()->calls("analytics"))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  int levelLayerChildren() { return rt::pathAs<rt::Container>(g_.get(), "MC1")->numChildren(); }
  rt::ObjectRef storedGame1() {
    rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
    EXPECT_TRUE(band.ok) << band.error;
    return band.ok ? band.value.object()->get("Game1").object() : nullptr;
  }

};

// Leaving a level in play: its progress stored, the exit event, nothing of it
// left running, and the level selection.
TEST_F(LevelExitTest, LeavingALevelInPlayStoresItAndEndsOnTheLevelSelection) {
  level1::Rgamecontainer1* c = enterLevel1();
  ASSERT_TRUE(c);
  ASSERT_EQ(c->gameMc->currentLabel(), "zoom1");
  c->timeCount = 125;
  c->keepProgress(level::key::timeCount);
  c->pcount = 3;
  const rt::TimerHandle playTimer = c->id;
  const rt::TimerHandle contentTimer = c->myInterval;
  rt::EventLoop& loop = driver_->application()->loop();
  ASSERT_TRUE(loop.isScheduled(playTimer));
  g_->MainMenu();
  EXPECT_EQ(g_->currentLabel(), "selectionLevel");
  EXPECT_EQ(levelLayerChildren(), 0);
  EXPECT_FALSE(g_->MainRefMc);
  EXPECT_FALSE(loop.isScheduled(playTimer));
  EXPECT_FALSE(loop.isScheduled(contentTimer));
  EXPECT_TRUE(analyticsSaid("Level 1 Exit Below 1-10%"));
  rt::ObjectRef stored = storedGame1();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get("timeCount").toInt(), 125);
  rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("LastEntryLevel").toNumber(), 1);
  EXPECT_EQ(record->get("PROGRESS_COUNT").list()->at(1).toNumber(), 3);
}

// The exit event by the level's progress; none above 100.
TEST_F(LevelExitTest, TheExitEventNamesTheProgressBand) {
  struct Case {
    std::int32_t procount;
    const char* text;  // nothing: no event
  };
  const Case cases[] = {{0, "Exit Below 1-10%"},   {10, "Exit Below 1-10%"},    {11, "Exit Below 11-20%"},
                        {95, "Exit Below 91-1000%"}, {100, "Exit Below 91-1000%"}, {101, nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.procount);
    level1::Rgamecontainer1* c = enterLevel1();
    ASSERT_TRUE(c);
    c->procount = k.procount;
    const std::size_t before = driver_->application()->doubles()->calls("analytics").size();
    g_->MainMenu();
    const auto calls = driver_->application()->doubles()->calls("analytics");
    bool said = false;
    for (std::size_t i = before; i < calls.size(); ++i)
      if (calls[i].find("Exit Below") != std::string::npos) said = k.text && calls[i].find(k.text) != std::string::npos;
    EXPECT_EQ(said, k.text != nullptr);
  }
}

// Leaving from the start screen: the progress stored and the movie removed,
// but no exit event and no progress count.
TEST_F(LevelExitTest, LeavingFromTheStartScreenSendsNoExitEvent) {
  level1::Rgamecontainer1* c = enterLevel1();
  ASSERT_TRUE(c);
  c->gameMc->gotoAndStop(std::string("start"));
  const rt::Value before = g_->PROGRESS_COUNT->at(1);
  g_->MainMenu();
  EXPECT_EQ(g_->currentLabel(), "selectionLevel");
  EXPECT_EQ(levelLayerChildren(), 0);
  EXPECT_FALSE(analyticsSaid("Exit Below"));
  EXPECT_TRUE(g_->PROGRESS_COUNT->at(1).strictEquals(before));
}

// The language button in a level: the panel over the hidden level; continue
// brings the level back on its start screen in the new language, over the
// panel, with its progress as last written.
TEST_F(LevelExitTest, TheLanguageChangeInALevelReturnsItToItsStartScreen) {
  level1::Rgamecontainer1* c = enterLevel1();
  ASSERT_TRUE(c);
  // What a room entry writes, and a step of the intro.
  c->sharedobj->data->set("saved", rt::Value("saved"));
  c->puzzle91 = 4;
  c->keepProgress(level1::key::puzzle91);
  g_->langfun();
  EXPECT_EQ(g_->currentLabel(), "LangBg");
  EXPECT_FALSE(c->visible());
  ask(*driver_, "press Lmc.#0.l12");
  ask(*driver_, "press Lmc.#0.Titlecontinue");
  EXPECT_EQ(g_->currentLabel(), "LangBg") << "the shell stays on the language screen";
  EXPECT_TRUE(c->visible());
  EXPECT_EQ(c->gameMc->currentLabel(), "start");
  EXPECT_EQ(c->objCommon->Language, g_->Language);
  EXPECT_EQ(c->puzzle91, 4);
  // The level covers the panel: a press on Continue reaches the level.
  ask(*driver_, "press MC1.#0.gamecontainer.gameMc.btnCon.#0");
  EXPECT_NE(c->gameMc->currentLabel(), "start");
}

}  // namespace

namespace {

// The settings panel's home, in play: the menu button slides the panel in,
// its home leaves the level for the level selection.
TEST_F(LevelExitTest, TheSettingsPanelsHomeLeavesTheLevel) {
  level1::Rgamecontainer1* c = enterLevel1();
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->settingMc && c->mcGamePlayUI);
  ask(*driver_, "press MC1.#0.gamecontainer.gameMc.gamebtn.#0.Menu");
  EXPECT_TRUE(c->settingMc->visible());
  ask(*driver_, "advance 1000");  // the slide-in
  ask(*driver_, "press MC1.#0.gamecontainer.gameMc.S_mc.#0.gHome_btn");
  EXPECT_EQ(g_->currentLabel(), "selectionLevel");
  EXPECT_EQ(levelLayerChildren(), 0);
  EXPECT_FALSE(g_->LevelVar);
  EXPECT_TRUE(g_->MenuVar);
}

// Leaving and entering level 1 again: the play screen's widgets are the
// cached ones (none made again), each control has one listener, and a press
// reaches only the new container.
TEST_F(LevelExitTest, ASecondLoadTakesTheCachedWidgetsAndOnlyTheNewLevelHearsThem) {
  level1::Rgamecontainer1* first = enterLevel1();
  ASSERT_TRUE(first);
  // Held, so that the second container cannot take the first one's address:
  // the old handlers are then told apart from the new ones, and a container
  // that outlives its level must not hear the widgets either.
  const std::shared_ptr<rt::DisplayObject> keptFirst = rt::partOf(g_->MainRefMc, "gamecontainer");
  const auto hud = first->mcGamePlayUI;
  const auto settings = first->settingMc;
  ASSERT_TRUE(hud && settings);
  g_->MainMenu();
  level1::Rgamecontainer1* second = enterLevel1();
  ASSERT_TRUE(second);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->mcGamePlayUI, hud) << "the HUD is the cached one";
  EXPECT_EQ(second->settingMc, settings);
  auto menu = rt::partOf(hud, "Menu");
  ASSERT_TRUE(menu);
  const auto byFirst = rt::DisplayObject::Listener::method(static_cast<level::GameContainer*>(first), &level::GameContainer::onclickMenu);
  const auto bySecond = rt::DisplayObject::Listener::method(static_cast<level::GameContainer*>(second), &level::GameContainer::onclickMenu);
  EXPECT_FALSE(menu->hasEventListener(rt::events::press, byFirst)) << "the old level's handler is detached";
  EXPECT_TRUE(menu->hasEventListener(rt::events::press, bySecond));
  ask(*driver_, "press MC1.#0.gamecontainer.gameMc.gamebtn.#0.Menu");
  EXPECT_TRUE(settings->visible());
}

}  // namespace

namespace {

// The settings panel's home pressed while the panel still slides in: the
// slide is the level's and ends with it, so its completion never reaches the
// container that is gone (under the sanitizers a use after free otherwise).
TEST_F(LevelExitTest, HomeDuringTheSettingsSlideEndsTheSlideWithTheLevel) {
  for (const int ms : {0, 100, 400, 790}) {
    SCOPED_TRACE(ms);
    level1::Rgamecontainer1* c = enterLevel1();
    ASSERT_TRUE(c);
    const std::shared_ptr<rt::MovieClip> settings = c->settingMc;
    ASSERT_TRUE(settings);
    ask(*driver_, "press MC1.#0.gamecontainer.gameMc.gamebtn.#0.Menu");
    rt::TweenManager& tweens = *shell::Environment::current().tweens;
    ASSERT_TRUE(tweens.isTweening(settings.get())) << "the panel slides in";
    ask(*driver_, "advance " + std::to_string(ms));
    // The level takes no pointer input while the panel slides: the press is
    // given to the button itself.
    auto home = rt::partOf(settings, "gHome_btn");
    ASSERT_TRUE(home);
    rt::Event press(rt::events::press, true);
    home->dispatchEvent(press);
    ASSERT_EQ(g_->currentLabel(), "selectionLevel");
    EXPECT_FALSE(tweens.isTweening(settings.get())) << "the slide ended with the level";
    ask(*driver_, "advance 2000");
  }
}

}  // namespace
