// The packaged mini-game placeholders on "game page", chosen by the test:
// the load, the frame rate, scale and access of each game, the quit (the
// shell back at 24 frames per second, the menu music only away from the game
// page), the win payments and their writes, a load error and its retry, and
// a load that finishes after the page was left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless_driver.h"
#include "level_road/level_road_part.h"
#include "level_road/mini_game_movie.h"
#include "platform/sound/sound_system.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "shell/game_shell.h"
#include "shell/save_record.h"
#include "support/level_run.h"
#include "tests/support/headless_run.h"

namespace {

class MiniGamesTest : public test_support::LevelRunTest {
 protected:
  void TearDown() override {
    rt::MovieLoader::clearLoadStubs();
    LevelRunTest::TearDown();
  }
  // Chooses game k as the mini-game page does: "game page" is entered, or,
  // when it shows already, the load prepared on it; the loading clip loads it.
  void choose(int k) {
    g_->ffft = k;
    g_->isMiniGameSelect = true;
    if (g_->currentLabel() == "game page") g_->CheckGameValidate();
    else g_->gotoAndStop(std::string("game page"));
  }
  void play(int k) {
    choose(k);
    ask(*driver_, "advance 3000");
  }
  level_road::MiniGameMovie* movie() { return dynamic_cast<level_road::MiniGameMovie*>(g_->MainRefMc3.get()); }
  std::shared_ptr<rt::DisplayObject> layer() { return rt::partOf(g_.get(), "MC3"); }
  double frameRate() { return driver_->application()->loop().frameRate(); }
  int menuMusicStarts() {
    int n = 0;
    for (const plat::SoundRecord& r : driver_->application()->sound().records())
      if (r.name == "bgSnd") ++n;
    return n;
  }
};

TEST_F(MiniGamesTest, EachGameRunsAtItsRateAndScale) {
  struct Case {
    int game;
    double fps, scaleX, scaleY;
    bool access, quit;
  };
  const Case cases[] = {{1, 32, 1, 1, true, true},
                        {2, 24, 2.4, 1100.0 / 480, true, true},
                        {3, 24, 2.4, 1100.0 / 480, true, true},
                        {4, 24, 2.4, 1100.0 / 480, true, true},
                        {5, 24, 2.4, 1100.0 / 480, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    play(c.game);
    ASSERT_TRUE(movie()) << "the placeholder is loaded";
    EXPECT_TRUE(g_->MinigameLoaded);
    EXPECT_TRUE(g_->isMiniGameSelect);
    EXPECT_EQ(g_->MainRefMc3->parent(), layer().get());
    EXPECT_TRUE(layer()->visible());
    EXPECT_DOUBLE_EQ(frameRate(), c.fps);
    EXPECT_DOUBLE_EQ(layer()->scaleX(), c.scaleX);
    EXPECT_DOUBLE_EQ(layer()->scaleY(), c.scaleY);
    EXPECT_EQ(movie()->hasAccess(), c.access);
    EXPECT_EQ(static_cast<bool>(rt::partOf(g_->MainRefMc3, "quitbtn")), c.quit);
    EXPECT_TRUE(rt::partOf(g_->MainRefMc3, "cointxt"));
    EXPECT_TRUE(rt::partOf(g_->MainRefMc3, "keytxt"));
    g_->QuitEarnGame();
    EXPECT_FALSE(g_->MainRefMc3);
    EXPECT_FALSE(g_->MinigameLoaded);
    EXPECT_FALSE(g_->isMiniGameSelect);
    EXPECT_EQ(frameRate(), 24) << "the shell's own rate after the game";
  }
}

// The quit button leaves through the shell; over the game page no menu
// music, from a menu screen it starts.
TEST_F(MiniGamesTest, TheQuitButtonLeavesAndTheMusicFollowsTheScreen) {
  play(1);
  ASSERT_TRUE(movie());
  const int before = menuMusicStarts();
  ask(*driver_, "press MC3.#0.quitbtn");
  EXPECT_FALSE(g_->MinigameLoaded);
  EXPECT_EQ(frameRate(), 24);
  EXPECT_EQ(menuMusicStarts(), before) << "on the game page";
  play(2);
  ASSERT_TRUE(movie());
  g_->gotoAndStop(std::string("selectionLevel"));
  const int onMenu = menuMusicStarts();
  g_->QuitEarnGame();
  EXPECT_EQ(menuMusicStarts(), onMenu + 1) << "from a menu screen";
}

TEST_F(MiniGamesTest, WinsPayInStepsEachCounterOnItsOwnAndOnlyTheUpdateWrites) {
  const rt::Bytes stored = fileBytes(shell::record::kFileName);
  const double expected[] = {5, 10, 15, 20, 25, 5};
  for (double pay : expected) {
    const double before = g_->TotalsilvercoinCount;
    g_->MiniGamePoints3();
    EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount - before, pay);
    const double between = g_->TotalsilvercoinCount;
    g_->MiniGamePoints2();
    EXPECT_DOUBLE_EQ(g_->TotalsilvercoinCount - between, 5) << "the second counter is its own";
    g_->minicnt2 = 0;
  }
  EXPECT_EQ(fileBytes(shell::record::kFileName), stored) << "points alone write nothing";
  g_->MiniGamePointsUpdate2();
  EXPECT_NE(fileBytes(shell::record::kFileName), stored);
  EXPECT_DOUBLE_EQ(readRecord()->get("TotalsilvercoinCount").toNumber(), g_->TotalsilvercoinCount);
}

TEST_F(MiniGamesTest, TheUpdateShowsTheBalancesInTheGame) {
  play(2);
  ASSERT_TRUE(movie());
  g_->TotalsilvercoinCount = 35;
  g_->TotalsilverkeyCount = 4;
  g_->MiniGamePointsUpdate3();
  EXPECT_EQ(rt::pathAs<rt::TextField>(g_->MainRefMc3, "cointxt")->text(), "35");
  EXPECT_EQ(rt::pathAs<rt::TextField>(g_->MainRefMc3, "keytxt")->text(), "4");
}

// A load error shows the panel and clears the choice; the retry loads the
// same movie again.
TEST_F(MiniGamesTest, ALoadErrorThenTheRetry) {
  rt::MovieLoader::setLoadStub("HC_3", rt::MovieLoader::LoadStub{true, 10});
  play(3);
  EXPECT_FALSE(g_->MainRefMc3);
  EXPECT_FALSE(g_->isMiniGameSelect);
  EXPECT_TRUE(rt::partOf(g_.get(), "refresBtn")->visible());
  EXPECT_TRUE(rt::partOf(g_.get(), "txtInfo1")->visible());
  rt::MovieLoader::clearLoadStubs();
  ask(*driver_, "press refresBtn");
  EXPECT_FALSE(rt::partOf(g_.get(), "refresBtn")->visible());
  ask(*driver_, "advance 500");
  ASSERT_TRUE(movie());
  EXPECT_TRUE(g_->MinigameLoaded);
  EXPECT_DOUBLE_EQ(layer()->scaleX(), 2.4);
}

// Home during the load: the load finishing later shows nothing.
TEST_F(MiniGamesTest, ALoadFinishingAfterThePageWasLeftShowsNothing) {
  rt::MovieLoader::setLoadStub("HC_2", rt::MovieLoader::LoadStub{false, 3000});
  choose(2);
  ask(*driver_, "advance 2000");
  g_->gotoAndStop(std::string("selectionLevel"));
  rt::MovieLoader::clearLoadStubs();
  ask(*driver_, "advance 3000");
  EXPECT_FALSE(g_->MinigameLoaded);
  EXPECT_EQ(frameRate(), 24);
}

}  // namespace
