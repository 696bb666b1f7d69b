// The themed set in level 1's play screen: the packaged level builds its play
// screen from the packaged library's Emberlattice set.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/render/renderer.h"
#include "runtime/display/lookup.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

class ThemedPlayTest : public HeadlessRunTest {
 protected:
  // Lets go of the level first, then the shell reference, then the driver whose application both
  // came from. The base's own teardown runs last, when nothing of the run is held here any more.
  void TearDown() override {
    level_ = {};
    g_.reset();
    driver_.reset();
    HeadlessRunTest::TearDown();
  }
  std::unique_ptr<app::HeadlessDriver> driver_;
  std::shared_ptr<shell::GameShell> g_;
  test_support::PlacedLevel level_;
};

TEST_F(ThemedPlayTest, LevelOnesPlayScreenCarriesTheEmberlatticeHudWithTheBalances) {
  driver_ = std::make_unique<app::HeadlessDriver>(options());
  ask(*driver_, "advance 9000");
  // The cast gives null if the main timeline is not the game shell, so the assertion below must
  // come before the first use of g_.
  g_ = std::dynamic_pointer_cast<shell::GameShell>(driver_->application()->mainTimeline()->self());
  ASSERT_TRUE(g_);
  // Set before the level is placed, so the HUD's coin text can be checked against a known number:
  // 321 here has to come out as "321" there.
  g_->NewTotalHintCount = 321;
  level_ = test_support::PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1", std::nullopt, rt::makeObject());
  ASSERT_TRUE(level_.container);
  ASSERT_TRUE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
  level_.container->gameMc->gotoAndStop(std::string("game"));
  // The jump to "game" is given 100 ms of run time before the HUD is read.
  ask(*driver_, "advance 100");
  const std::shared_ptr<rt::MovieClip>& hud = level_.container->mcGamePlayUI;
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->className(), "EmberlatticeMfGamePlayUI");
  auto coins = rt::pathAs<rt::TextField>(hud, "hcount.tCoin_txt");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->text(), "321");
  // A stage shows that the HUD hangs in the live display tree and was not merely created.
  EXPECT_NE(hud->stage(), nullptr);
  EXPECT_FALSE(rt::partOf(hud, "video_hint")->visible());
  EXPECT_TRUE(rt::partOf(hud, "s_hint")->visible());
  EXPECT_EQ(level_.container->settingMc->className(), "Emberlatticesetting_mc");

  plat::HeadlessRenderer renderer;
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "cl_ui_screens";
  std::filesystem::create_directories(dir);
  // Receives the reason when the screenshot fails, and is printed with the failed expectation.
  std::string error;
  EXPECT_TRUE(renderer.screenshot(*shell::Environment::current().stage, (dir / "level1-play.png").string(), &error))
      << error;
}

}  // namespace
