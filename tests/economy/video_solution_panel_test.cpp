// The video-solution panel over level 1 in play, asked for the level's open
// puzzle: the openings by wallet and switches, the charge with its event,
// spent tally and listing in one write, the watch-again frame, the tutorial,
// a puzzle without a link, and the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_container.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kHolder = "Vmc1.#0";
constexpr const char* kPanel = "Vmc1.#0.mcVideoPuzzle";

class VideoSolutionPanelTest : public economy_test::EconomyRunTest {
 protected:
  void SetUp() override {
    EconomyRunTest::SetUp();
    placeLevelInPlay();
    level_.container->videoID1 = 1;
  }
  std::string panel(const std::string& child) const { return std::string(kPanel) + "." + child; }
  std::size_t linksOpened() { return ask(*driver_, "calls links")["calls"].size(); }
  std::size_t listed(const char* list) { return field(*driver_, list).size(); }
  int spent() { return field(*driver_, "SpentCount")[1]; }
};

TEST_F(VideoSolutionPanelTest, OpeningsByWalletAndSwitches) {
  struct Case {
    const char* what;
    int completed;
    double coins;
    bool dontAsk, booster, videoseen, beginner, listed, tutorial, medium;
    int frame;  // 0: closed
    const char* priceText;
    double coinsAfter;
    std::size_t linksOpened, hardListed, mediumListed;
    int spentAdded;
  } cases[] = {
      {"5 exactly", 9, 5, false, false, false, false, false, false, false, 1, "txtb1", 5, 0, 0, 0, 0},
      {"10 after ten levels", 10, 10, false, false, false, false, false, false, false, 1, "txtb2", 10, 0, 0, 0, 0},
      {"one short: the earn page", 9, 4, false, false, false, false, false, false, false, 0, nullptr, 4, 0, 0, 0, 0},
      {"none, beginner: the free offer", 9, 0, false, false, false, true, false, false, false, 0, nullptr, 0, 0, 0, 0,
       0},
      {"do not ask: charged, listed, opened", 9, 12, true, false, false, false, false, false, false, 0, nullptr, 7, 1,
       1, 0, 5},
      {"do not ask, medium mode", 10, 12, true, false, false, false, false, false, true, 0, nullptr, 2, 1, 0, 1, 10},
      {"booster: free, listed, opened", 9, 0, false, true, false, false, false, false, false, 0, nullptr, 0, 1, 1, 0,
       0},
      {"advert return: closed", 9, 12, false, false, true, false, false, false, false, 0, nullptr, 12, 0, 0, 0, 0},
      {"listed: opened at once", 9, 0, false, false, false, false, true, false, false, 0, nullptr, 0, 1, 1, 0, 0},
      {"tutorial: charged, not listed", 9, 12, true, false, false, false, false, true, false, 0, nullptr, 7, 1, 0, 0,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_->arrpuzzvideoEnabled_Hard = c.listed ? rt::makeList({rt::Value("1_1")}) : rt::makeList();
    g_->arrpuzzvideoEnabled_Medium = rt::makeList();
    g_->Hardmode = !c.medium;
    g_->Mediummode = c.medium;
    g_->LearderValue = c.completed;
    g_->NewTotalHintCount = c.coins;
    g_->TotalHintCount = c.coins;
    g_->dontshow_puzzlevideovar = c.dontAsk;
    g_->norestriction = c.booster;
    g_->videoseen = c.videoseen;
    g_->BiginnerPlayer = c.beginner;
    g_->OfferPopUpShow = false;
    level_.container->tutostart1 = c.tutorial;
    const std::size_t linksBefore = linksOpened();
    const int spentBefore = spent();
    g_->PuzzleVideoFun();
    EXPECT_EQ(g_->gameIdNum, 1);
    EXPECT_EQ(g_->skippuzzleNum, 1);
    EXPECT_EQ(visible(kHolder), c.frame != 0);
    if (c.frame != 0) {
      EXPECT_EQ(frameOf(kHolder), 2);
      EXPECT_EQ(frameOf(kPanel), c.frame);
      EXPECT_EQ(g_->selectedState, 6);
      for (const char* t : {"txtb1", "txtb2"}) EXPECT_EQ(visible(panel(t)), std::string(t) == c.priceText) << t;
    }
    EXPECT_EQ(g_->NewTotalHintCount, c.coinsAfter);
    EXPECT_EQ(g_->TotalHintCount, c.coinsAfter);
    EXPECT_EQ(linksOpened() - linksBefore, c.linksOpened);
    EXPECT_EQ(listed("arrpuzzvideoEnabled_Hard"), c.hardListed);
    EXPECT_EQ(listed("arrpuzzvideoEnabled_Medium"), c.mediumListed);
    EXPECT_EQ(spent() - spentBefore, c.spentAdded);
    EXPECT_FALSE(g_->videoseen);
    rt::hide(g_->mcVideoPuzzleContainer);
  }
}

// Confirming takes the price and lists the puzzle in one write, logs the
// puzzle's event and opens its link once; reached again (the re-offer's
// way) the panel shows the watch-again frame, free.
TEST_F(VideoSolutionPanelTest, ConfirmChargesListsAndOpensThenWatchAgain) {
  level_.container->gameMc->gotoAndStop(std::string("zoom51"));
  g_->LearderValue = 0;
  g_->NewTotalHintCount = 12;
  g_->PuzzleVideoFun();
  ASSERT_EQ(frameOf(kPanel), 1);
  ask(*driver_, "click " + panel("btnConfirm"));
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 7);
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->getNumber("NewTotalHintCount"), 7);
  ASSERT_TRUE(record->getList("arrpuzzvideoEnabled_Hard"));
  EXPECT_EQ(record->getList("arrpuzzvideoEnabled_Hard")->at(0).getText(), "1_1");
  EXPECT_EQ(countCalls("Level 1 Puzzle 1 Video"), 1);
  const json links = ask(*driver_, "calls links")["calls"];
  ASSERT_EQ(links.size(), 1u);
  EXPECT_NE(links[0].get<std::string>().find("duskhollow-L1-P1"), std::string::npos) << links[0];

  g_->deductvideoPuzzleCoins();
  EXPECT_EQ(frameOf(kPanel), 3);
  ask(*driver_, "click " + panel("btnConfirm2"));
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 7);
  EXPECT_EQ(ask(*driver_, "calls links")["calls"].size(), 2u);
  EXPECT_EQ(listed("arrpuzzvideoEnabled_Hard"), 1u);
}

// A charge on a puzzle label past "zoom54" logs no level event.
TEST_F(VideoSolutionPanelTest, NoEventOutsideTheFirstFourPuzzleLabels) {
  level_.container->gameMc->gotoAndStop(std::string("zoom58"));
  ASSERT_EQ(level_.container->gameMc->currentLabel(), "zoom58");
  g_->dontshow_puzzlevideovar = true;
  g_->NewTotalHintCount = 12;
  g_->PuzzleVideoFun();
  EXPECT_EQ(g_->NewTotalHintCount, 7);
  EXPECT_EQ(countCalls(" Video"), 0);
}

// A puzzle without a video link: no panel, nothing charged, listed or
// opened, whatever the switches.
TEST_F(VideoSolutionPanelTest, APuzzleWithoutALinkSellsNothing) {
  level_.container->videoID1 = 4;  // level 1 has videos for puzzles 1 and 2 only
  for (bool dontAsk : {false, true}) {
    SCOPED_TRACE(dontAsk);
    g_->dontshow_puzzlevideovar = dontAsk;
    g_->NewTotalHintCount = 30;
    g_->PuzzleVideoFun();
    EXPECT_FALSE(visible(kHolder));
    EXPECT_EQ(g_->NewTotalHintCount, 30);
    EXPECT_EQ(linksOpened(), 0u);
    EXPECT_EQ(listed("arrpuzzvideoEnabled_Hard"), 0u);
  }
  // Nor through a charge reached from an earlier opening.
  g_->gameIdNum = 1;
  g_->skippuzzleNum = 4;
  g_->deductCoins1();
  EXPECT_EQ(g_->NewTotalHintCount, 30);
  EXPECT_EQ(linksOpened(), 0u);
}

// A confirm after another charge took the coins takes nothing: the panel
// is asked again and, short now, sends to the earn page.
TEST_F(VideoSolutionPanelTest, AConfirmAfterTheCoinsFellChargesNothing) {
  g_->NewTotalHintCount = 12;
  g_->PuzzleVideoFun();
  g_->NewTotalHintCount = 3;
  ask(*driver_, "click " + panel("btnConfirm"));
  EXPECT_EQ(g_->NewTotalHintCount, 3);
  EXPECT_EQ(linksOpened(), 0u);
  EXPECT_EQ(listed("arrpuzzvideoEnabled_Hard"), 0u);
  EXPECT_FALSE(visible(kHolder));
}

// The buttons: get coins (from a confirm whose flag is clear), the
// convertor, the advert's waiting indicator, close, and the do-not-ask box
// mirrored on the level's settings box.
TEST_F(VideoSolutionPanelTest, TheButtons) {
  g_->NewTotalHintCount = 12;
  g_->PuzzleVideoFun();
  ask(*driver_, "click " + panel("btnConfirm1"));
  EXPECT_TRUE(visible(panel("pros1")));
  auto box = rt::pathAs<rt::MovieClip>(level_.container->settingMc, "chk_box");
  ASSERT_TRUE(box);
  box->gotoAndStop(1);
  ask(*driver_, "click " + panel("chk_box"));
  EXPECT_TRUE(g_->dontshow_puzzlevideovar);
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_TRUE(readRecord()->getBool("dontshow_puzzlevideovar").value_or(false));
  ask(*driver_, "click " + panel("btnClose"));
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 12);

  g_->dontshow_puzzlevideovar = false;
  g_->PuzzleVideoFun();
  g_->isEnoughCoinAvaiable1 = false;
  g_->LevelID = 0;
  ask(*driver_, "click " + panel("btnConfirm"));
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->LevelID, 6);
  EXPECT_EQ(g_->NewTotalHintCount, 12);
}

}  // namespace
