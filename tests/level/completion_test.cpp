// Level 1's puzzle-complete screen and the level's end, played through the
// driver on a copy of level 1's movie (laid over the packaged data) whose
// rooms carry pressable clips named "zoom58" (room 1) and "cong" (room 2):
// the scene navigation takes a press to the label of that name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless_driver.h"
#include "level_road/unlock_lists.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/value/amf3.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;


class CompletionTest : public test_support::LevelRunTest {
 protected:
  void SetUp() override {
    test_support::LevelRunTest::SetUp();
    // The copy of level 1's movie with the two pressable clips.
    std::ifstream in(std::string(DH_SOURCE_DATA_DIR) + "/movies/DE_1.movie");
    std::stringstream all;
    all << in.rdbuf();
    movie_ = all.str();
    const std::string anchor = "  place holder name congUI frames 18\n";
    const auto at = movie_.find(anchor);
    ASSERT_NE(at, std::string::npos);
    movie_.insert(at + anchor.size(),
                  "  place silverMarker name zoom58 frames 6 x 900 y 900\n"
                  "  place silverMarker name cong frames 7 x 900 y 900\n");
    const std::filesystem::path overlay = storage_ / "overlay";
    std::filesystem::create_directories(overlay / "movies");
    std::ofstream(overlay / "movies" / "DE_1.movie") << movie_;
    app::Options o = options();
    o.data = overlay.string();
    startRun(o);
  }
  // Level 1 (the overlay's copy) handed over with a saved game in room 1.
  level1::Rgamecontainer1& play(rt::ObjectRef state) {
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1", std::nullopt, state);
    EXPECT_FALSE(level_.error) << *level_.error;
    level1::Rgamecontainer1& c = *level_.container;
    EXPECT_TRUE(c.getAccess(*g_, rt::makeObject(), g_->Language, 1));
    c.gameMc->gotoAndStop(std::string("game"));
    c.gameMc->addEventListener(rt::events::press, c.listener(&level::LevelContainer::zoomFun));
    return c;
  }
  static rt::ObjectRef savedGame() {
    return LevelRunTest::savedGame("main1", {{"puzzle81", 1}, {"timeCount", 650}});
  }
  rt::Value storedGame1() const {
    rt::amf3::DecodeResult r = rt::amf3::decode(fileBytes("File1to10.conf"), true);
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok && r.value.isObject() ? r.value.object()->get("Game1") : rt::Value();
  }
  std::string movie_;
};

TEST_F(CompletionTest, TheRelaysCompleteScreenLeadsToRoomTwoAndCongReportsTheLevel) {
  level1::Rgamecontainer1& c = play(savedGame());
  ASSERT_EQ(c.gameMc->currentLabel(), "main1");
  // "zoom58": the animation over a bare screen, then room 2.
  press("zoom58");
  ASSERT_EQ(c.gameMc->currentLabel(), "zoom58");
  EXPECT_EQ(c.sharedobj->data->get("labelname").toString(), "zoom58");
  EXPECT_FALSE(c.mcGamePlayUI->visible());
  ASSERT_TRUE(c.puzzlecompleted);
  EXPECT_EQ(c.puzzlecompleted->parent(), rt::pathOf(c.gameMc, "puzzlecompleted").get());
  ask(*driver_, "advance 300");
  EXPECT_EQ(c.gameMc->currentLabel(), "zoom58") << "still animating";
  EXPECT_TRUE(ask(*driver_, "screenshot " + (storage_ / "zoom58.png").string())["ok"]);
  ask(*driver_, "advance 1500");
  EXPECT_EQ(c.gameMc->currentLabel(), "main2");
  EXPECT_EQ(c.sharedobj->data->get("puzzle81").toInt(), 2);
  // The relay's 2, and close-up 12 has played its solved animation to its end (3).
  EXPECT_EQ(c.sharedobj->data->get("puzzle12").toInt(), 3);

  // "cong": the report, the panel, the state wiped.
  const std::int32_t played = c.timeCount;
  EXPECT_GE(played, 650);
  rt::log::Capture log;
  press("cong");
  ASSERT_EQ(c.gameMc->currentLabel(), "cong");
  EXPECT_EQ(g_->timeValue, played);
  // The shell's record finds the container's grade (and then shows the
  // panel's own grade from the time).
  EXPECT_EQ(level_road::entryOf(g_->StarArray1, 1).toNumber(), 4) << "over the reference time by less than 300 s";
  EXPECT_EQ(g_->starCount, 3) << "the panel's grade of a time under 2400 s";
  EXPECT_DOUBLE_EQ(c.scoreValue, 4600 - played);
  rt::ObjectRef completed = g_->sharedobj->getObject("data");
  ASSERT_TRUE(completed);
  EXPECT_TRUE(completed->getBool("Game1").value_or(false)) << "the shell recorded the completion";
  auto panel = g_->members().get("Emberlattice_mcGameCong").refAs<rt::MovieClip>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->parent(), rt::pathOf(c.gameMc, "congUI").get());
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_EQ(c.timeCount, 0);
  ask(*driver_, "advance 30000");
  EXPECT_EQ(c.timeCount, 0) << "no play time counts on cong";
  const rt::Value stored = storedGame1();
  ASSERT_TRUE(stored.isObject());
  EXPECT_EQ(stored.object()->size(), 0u);
  EXPECT_TRUE(ask(*driver_, "screenshot " + (storage_ / "cong.png").string())["ok"]);

  // A second completion reuses the panel and the settings panel.
  c.gameMc->gotoAndStop(std::string("main2"));
  panel->gotoAndStop(2);
  c.settingMc = nullptr;
  c.gameMc->gotoAndStop(std::string("cong"));
  EXPECT_EQ(c.mcGameCong, panel);
  EXPECT_EQ(panel->currentFrame(), 1);
  EXPECT_EQ(c.settingMc, g_->members().get("Emberlattice_settingMc").refAs<rt::MovieClip>());
  EXPECT_TRUE(c.settingMc);
}

// Level 1's own marker of stack 2 and its pop-up with the amount.
TEST_F(CompletionTest, RoomOnesStackTwoShowsTheSilverPopUp) {
  level1::Rgamecontainer1& c = play(savedGame());
  c.showSilverMarker(rt::pathOf(c.gameMc, "sl2"), 2);
  press("sl2");
  ask(*driver_, "advance 600");
  auto popUp = rt::pathAs<rt::MovieClip>(c.gameMc, "rewardpan");
  ASSERT_TRUE(popUp);
  EXPECT_TRUE(popUp->visible());
  EXPECT_EQ(popUp->currentFrame(), 1);
  EXPECT_EQ(textAt("rewardpan.count"), "10");
  EXPECT_TRUE(ask(*driver_, "screenshot " + (storage_ / "pop.png").string())["ok"]);
}

}  // namespace
