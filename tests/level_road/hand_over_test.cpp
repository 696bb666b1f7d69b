// The hand-over of a loaded level movie through a headless run: level 1's
// packaged movie placed as the level road places it, then FileAfterloaded:
// the level in play at once, or hidden on "start" while an advert shows, a
// fresh level's empty state stored, a refused movie changing nothing, and a
// level's title page wired to its container.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CL_UI/common_code.h"
#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/services/service_doubles.h"
#include "runtime/display/lookup.h"
#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;

class HandOverTest : public test_support::LevelRunTest {
 protected:
  // Places level 1 as loaded, not yet handed over (its root out of MC1 again).
  level1::Rgamecontainer1& loaded(rt::ObjectRef state = nullptr, const std::optional<std::string>& text = std::nullopt) {
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, text ? "FixtureLevel" : "DE_1", text, state);
    EXPECT_TRUE(level_.container);
    if (auto parent = level_.root->parent()) parent->removeChild(level_.root.get());
    cl_ui::CommonCode::getInstance()->rootAccess.reset();
    return *level_.container;
  }
  std::string label() const { return level_.container->gameMc->currentLabel(); }
  bool analyticsSaid(const std::string& text) {
    for (const std::string& line : driver_->application()->doubles()->calls("analytics"))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  static int count(const rt::ListRef& list, int n) {
    int k = 0;
    for (std::size_t i = 0; list && i < list->size(); ++i) k += list->at(i).toInt() == n;
    return k;
  }

};

// A fresh level: handed over, reset and wiped (the empty state stored), in
// play at once; the shell's lists and last entry record it once.
TEST_F(HandOverTest, AFreshLevelIsHandedOverWipedAndStartsPlayAtOnce) {
  rt::ObjectRef state = rt::makeObject();
  level1::Rgamecontainer1& c = loaded(state);
  ASSERT_TRUE(g_->FileAfterloaded());
  EXPECT_EQ(label(), "zoom1") << "play begins, with the intro";
  EXPECT_DOUBLE_EQ(c.gameMc->alpha(), 1);
  EXPECT_EQ(level_.root->parent()->name(), "MC1");
  EXPECT_EQ(c.objCommon, cl_ui::CommonCode::getInstance());
  EXPECT_EQ(cl_ui::CommonCode::getInstance()->root(), g_);
  EXPECT_EQ(c.parentContainer, g_.get());
  EXPECT_EQ(g_->walkNO, 1);
  EXPECT_EQ(level_.root->members().get("WalkThrough_url_no").toInt(), 1);
  EXPECT_TRUE(g_->initial_level_loaded);
  EXPECT_EQ(g_->lastEntryNo, 1);
  EXPECT_EQ(count(g_->LevelOpenedArr, 1), 1);
  EXPECT_EQ(count(g_->RarrWaitingRemove, 1), 1);
  EXPECT_TRUE(g_->obj && g_->obj->get("ycon").toBoolean());
  // The wipe: a new empty state, the shell's and the band's, and on file.
  rt::ObjectRef now = g_->members().get("Game1").object();
  EXPECT_NE(now, state);
  EXPECT_EQ(now, c.sharedobj->data);
  EXPECT_EQ(now->size(), 2u + 34u + 2u)
      << "play has written only the help mode, the strip's empty slot records and the intro's scene record";
  EXPECT_EQ(now->get("labelname").toString(), "zoom1");
  rt::amf3::DecodeResult band = rt::amf3::decode(fileBytes("File1to10.conf"), true);
  ASSERT_TRUE(band.ok) << band.error;
  ASSERT_TRUE(band.value.object()->get("Game1").isObject());
  EXPECT_EQ(band.value.object()->get("Game1").object()->size(), 0u) << "the wipe stored the empty state";
  EXPECT_TRUE(analyticsSaid("Level1 play"));
  EXPECT_TRUE(analyticsSaid("Level 1 Started"));
  // A second hand-over of the same level lists it no second time.
  ASSERT_TRUE(g_->FileAfterloaded());
  EXPECT_EQ(count(g_->LevelOpenedArr, 1), 1);
  EXPECT_EQ(count(g_->RarrWaitingRemove, 1), 1);
}

// Saved progress is kept: no reset, no wipe.
TEST_F(HandOverTest, ALevelWithSavedProgressKeepsItsState) {
  rt::ObjectRef state = rt::makeObject();
  state->set("saved", rt::Value("saved"));
  state->set("_Hardmode", rt::Value(true));
  state->set("puzzle91", rt::Value(std::int32_t{9}));
  level1::Rgamecontainer1& c = loaded(state);
  ASSERT_TRUE(g_->FileAfterloaded());
  EXPECT_EQ(label(), "main1") << "play resumes where the game was left";
  EXPECT_EQ(c.sharedobj->data, state);
  EXPECT_EQ(g_->members().get("Game1").object(), state);
  EXPECT_EQ(c.puzzle91, 9);
}

// While an interstitial shows the level waits on "start", transparent, with
// its start buttons at y 950; one press starts it, a second does nothing more.
TEST_F(HandOverTest, WhileAnAdvertShowsTheLevelWaitsHiddenUntilAPress) {
  level1::Rgamecontainer1& c = loaded();
  g_->adloading = true;
  ASSERT_TRUE(g_->FileAfterloaded());
  EXPECT_EQ(label(), "start");
  EXPECT_DOUBLE_EQ(c.gameMc->alpha(), 0);
  EXPECT_DOUBLE_EQ(c.gameMc->child<rt::DisplayObject>("playbt")->y(), 950);
  EXPECT_DOUBLE_EQ(c.gameMc->child<rt::DisplayObject>("btnCon")->y(), 950);
  EXPECT_FALSE(analyticsSaid("Level 1 Started"));
  rt::Event press(rt::events::press);
  c.gameMc->dispatchEvent(press);
  EXPECT_EQ(label(), "zoom1");
  EXPECT_DOUBLE_EQ(c.gameMc->alpha(), 1);
  EXPECT_TRUE(analyticsSaid("Level 1 Started"));
  EXPECT_FALSE(c.gameMc->hasEventListener(rt::events::press, g_->handler(&level_road::LevelRoadPart::displayToStartGame)));
}

// A movie its container refuses is not handed over and changes nothing.
TEST_F(HandOverTest, ARefusedMovieChangesNothing) {
  const std::string noPlayHolder =
      "duskhollow-movie 1\nmovie FixtureLevel\nroot r\n"
      "clip r\n  place c name gamecontainer\nend\n"
      "clip c class Rgamecontainer1 behaviour Rgamecontainer1\n  place t name gameMc\nend\n"
      "clip t\n  frames 3\n  label 1 add\n  label 2 empty\n  label 3 start\n"
      "  place h name sharebtn frames 3\n  place h name btnCon frames 3\nend\n"
      "container h\nend\nend-movie\n";
  level1::Rgamecontainer1& c = loaded(nullptr, noPlayHolder);
  const rt::ListRef opened = g_->LevelOpenedArr;
  const std::size_t openedBefore = opened ? opened->size() : 0;
  EXPECT_FALSE(g_->FileAfterloaded());
  EXPECT_FALSE(g_->initial_level_loaded);
  EXPECT_EQ(g_->LevelOpenedArr ? g_->LevelOpenedArr->size() : 0, openedBefore);
  EXPECT_FALSE(level_.root->parent());
  EXPECT_EQ(label(), "add");
  EXPECT_FALSE(c.sharedobj);
}

// A level's title page: without saved progress its continue is dimmed and
// inert and the level is reset; with it, continue starts play.
TEST_F(HandOverTest, ATitlePageIsWiredToItsContainer) {
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "saved" : "fresh");
    rt::ObjectRef state = rt::makeObject();
    if (saved) {
      state->set("saved", rt::Value("saved"));
      state->set("_Hardmode", rt::Value(true));
    }
    g_->adloading = true;  // keep the level on "start"
    level1::Rgamecontainer1& c = loaded(state);
    ASSERT_TRUE(g_->FileAfterloaded());
    auto page = std::make_shared<rt::MovieClip>();
    for (const char* name : {"btnplay", "btncontinue"}) {
      auto button = std::make_shared<rt::MovieClip>();
      button->setName(name);
      page->addChild(button);
    }
    c.titilepage = page;
    c.incval = 3;
    g_->eneryadded();
    EXPECT_EQ(c.incval, saved ? 3 : 7) << "a fresh level is reset";
    auto resume = page->child<rt::DisplayObject>("btncontinue");
    EXPECT_DOUBLE_EQ(resume->alpha(), saved ? 1 : 0.4);
    rt::Event press(rt::events::press);
    resume->dispatchEvent(press);
    EXPECT_EQ(label(), saved ? "zoom1" : "start");
    EXPECT_TRUE(page->child<rt::DisplayObject>("btnplay")->hasEventListener(rt::events::press));
  }
}

// The language panel from inside a level hides the level.
TEST_F(HandOverTest, TheLanguagePanelFromALevelHidesIt) {
  level1::Rgamecontainer1& c = loaded();
  ASSERT_TRUE(g_->FileAfterloaded());
  g_->main_langfun();
  EXPECT_EQ(g_->currentLabel(), "LangBg");
  EXPECT_FALSE(c.visible());
}

}  // namespace
