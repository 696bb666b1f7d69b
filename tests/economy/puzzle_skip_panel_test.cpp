// The puzzle and mini-game skip panel over level 1 in play: the price by
// label and completed levels, what each opening shows or gives, the charge
// with its events, lists and spent tally, the buttons and the do-not-ask box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display_paths.h"
#include "level/level_container.h"
#include "runtime/display/event.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kHolder = "Smc1.#0";
constexpr const char* kPanel = "Smc1.#0.mcSkipPuzzle";
constexpr const char* kPriceTexts[] = {"txt1", "txtb2", "txtb1"};
constexpr const char* kNoCoinsPriceTexts[] = {"txt12", "txt13"};

class PuzzleSkipPanelTest : public economy_test::EconomyRunTest {
 protected:
  void SetUp() override {
    EconomyRunTest::SetUp();
    placeLevelInPlay();
  }
  std::string panel(const std::string& child) const { return std::string(kPanel) + "." + child; }
  void press(const std::string& child) { ask(*driver_, "press " + panel(child)); }
  void onLabel(const char* label) { level_.container->gameMc->gotoAndStop(std::string(label)); }
  int spent() { return field(*driver_, "SpentCount")[1]; }
  void resetLists() {
    g_->SSKarrShownHint_Hard = rt::makeList();
    g_->SSKarrShownHint_Medium = rt::makeList();
  }
  // The one price text of the frame that shows, or "" when none does.
  std::string shownPriceText(int frame) {
    std::string shown;
    if (frame == 1) {
      for (const char* t : kPriceTexts)
        if (visible(panel(t))) shown += t;
    } else {
      for (const char* t : kNoCoinsPriceTexts)
        if (visible(panel(t))) shown += t;
    }
    return shown;
  }
};

// Each opening by label, completed levels, coins, switches and mode.
TEST_F(PuzzleSkipPanelTest, OpeningsShowOrGiveByPriceWalletAndSwitches) {
  struct Case {
    const char* what;
    const char* label;
    int completed;
    double coins;
    bool dontAsk, booster, beginner, videoseen, hard, listed;
    // What it leads to.
    int price;
    int frame;  // 0: the panel is closed
    const char* priceText;
    std::vector<bool> answers;
    double coinsAfter;
    const char* list;  // where the puzzle is listed after, or null
    int spentAdded;
    int cashEvents, skipEvents;
    const char* levelEvent;  // or null
  } cases[] = {
      {"5 exactly", "main1", 9, 5, false, false, false, false, true, false, 5, 1, "txtb2", {}, 5, nullptr, 0, 0, 0,
       nullptr},
      {"5 less one", "main1", 9, 4, false, false, false, false, true, false, 5, 2, "txt13", {}, 4, nullptr, 0, 0, 0,
       nullptr},
      {"none", "main1", 9, 0, false, false, false, false, true, false, 5, 2, "txt13", {}, 0, nullptr, 0, 0, 0, nullptr},
      {"10 after ten levels", "main1", 10, 10, false, false, false, false, true, false, 10, 1, "txt1", {}, 10, nullptr,
       0, 0, 0, nullptr},
      {"puzzle label", "zoom51", 9, 10, false, false, false, false, true, false, 10, 1, "txt1", {}, 10, nullptr, 0, 0,
       0, nullptr},
      {"puzzle label less one", "zoom51", 9, 9, false, false, false, false, true, false, 10, 2, "txt12", {}, 9,
       nullptr, 0, 0, 0, nullptr},
      {"20 less one: no price text", "zoom51", 12, 19, false, false, false, false, true, false, 20, 2, "", {}, 19,
       nullptr, 0, 0, 0, nullptr},
      {"20 exactly", "zoom51", 12, 20, false, false, false, false, true, false, 20, 1, "txtb1", {}, 20, nullptr, 0, 0,
       0, nullptr},
      {"do not ask, hard", "main1", 9, 12, true, false, false, false, true, false, 5, 0, "", {true}, 7,
       "SSKarrShownHint_Hard", 10, 1, 1, "Level 1 Solving Skippped"},
      {"do not ask, medium", "zoom51", 9, 12, true, false, false, false, false, false, 10, 0, "", {true}, 2,
       "SSKarrShownHint_Medium", 0, 1, 1, "Level 1 Puzzle 1 Skiped"},
      {"do not ask, hard at 20", "zoom51", 10, 30, true, false, false, false, true, false, 20, 0, "", {true}, 10,
       "SSKarrShownHint_Hard", 25, 1, 1, "Level 1 Puzzle 1 Skiped"},
      {"booster: free, nothing kept", "zoom51", 9, 0, false, true, false, false, true, false, 10, 0, "", {true}, 0,
       nullptr, 0, 0, 0, nullptr},
      {"beginner short: the free offer", "main1", 9, 4, false, false, true, false, true, false, 5, 0, "", {}, 4,
       nullptr, 0, 0, 0, nullptr},
      {"beginner covered: confirm", "main1", 9, 12, false, false, true, false, true, false, 5, 1, "txtb2", {}, 12,
       nullptr, 0, 0, 0, nullptr},
      {"advert return: closed", "main1", 9, 12, false, false, false, true, true, false, 5, 0, "", {}, 12, nullptr, 0, 0,
       0, nullptr},
      {"listed: given again, both events", "main1", 9, 12, true, false, false, false, true, true, 5, 0, "", {true}, 12,
       "SSKarrShownHint_Hard", 0, 1, 1, "Level 1 Solving Skippped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    onLabel(c.label);
    resetLists();
    if (c.listed) g_->SSKarrShownHint_Hard = rt::makeList({rt::Value("1_3")});
    g_->LearderValue = c.completed;
    g_->NewTotalHintCount = c.coins;
    g_->TotalHintCount = c.coins;
    g_->dontshow_skipvar = c.dontAsk;
    g_->norestriction = c.booster;
    g_->BiginnerPlayer = c.beginner;
    g_->OfferPopUpShow = false;
    g_->videoseen = c.videoseen;
    g_->Hardmode = c.hard;
    const int cashBefore = countCalls("skip_puzzle");
    const int skipBefore = countCalls("level1 puzzle3");
    const int levelEventBefore = c.levelEvent ? countCalls(c.levelEvent) : 0;
    const int spentBefore = spent();
    g_->deductSkipPuzzleCoins(answer(), 1, 3);
    EXPECT_EQ(g_->REQUIRED_SKIP_PUZZLE_COINS, c.price);
    EXPECT_EQ(visible(kHolder), c.frame != 0);
    if (c.frame != 0) {
      EXPECT_EQ(frameOf(kHolder), 1);
      EXPECT_EQ(frameOf(kPanel), c.frame);
      EXPECT_TRUE(visible(kPanel));
      EXPECT_EQ(shownPriceText(c.frame), c.priceText);
      EXPECT_EQ(g_->isEnoughCoinAvaiable, c.frame == 1);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(g_->NewTotalHintCount, c.coinsAfter);
    EXPECT_EQ(g_->TotalHintCount, g_->NewTotalHintCount) << "the mirror";
    for (const char* list : {"SSKarrShownHint_Hard", "SSKarrShownHint_Medium"}) {
      const json listed = field(*driver_, list);
      EXPECT_EQ(listed.size(), c.list && std::string(c.list) == list ? 1u : 0u) << list;
      if (c.list && std::string(c.list) == list) {
        EXPECT_EQ(listed[0], "1_3");
      }
    }
    EXPECT_EQ(spent() - spentBefore, c.spentAdded);
    EXPECT_EQ(countCalls("skip_puzzle") - cashBefore, c.cashEvents);
    EXPECT_EQ(countCalls("level1 puzzle3") - skipBefore, c.skipEvents);
    if (c.levelEvent) {
      EXPECT_EQ(countCalls(c.levelEvent) - levelEventBefore, 1);
    }
    EXPECT_FALSE(g_->videoseen);
    rt::hide(g_->mcSkipPuzzleContainer);
  }
}

// Confirming charges, lists the puzzle, writes the HUD's coins and the
// record in one write, resumes the level and answers true.
TEST_F(PuzzleSkipPanelTest, ConfirmChargesWritesTheHudAndResumes) {
  onLabel("zoom51");
  g_->LearderValue = 0;
  g_->NewTotalHintCount = 12;
  g_->deductSkipPuzzleCoins(answer(), 1, 3);
  const double figureY = get(hud("num_text"))["y"];
  level_.container->pausevar = true;
  press("btnConfirm");
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(visible(kHolder));
  EXPECT_FALSE(level_.container->pausevar);
  EXPECT_EQ(g_->NewTotalHintCount, 2);
  EXPECT_EQ(g_->TotalHintCount, 2);
  EXPECT_EQ(get(hud("hcount.tCoin_txt"))["text"], "2");
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->getNumber("NewTotalHintCount"), 2);
  EXPECT_EQ(record->getNumber("TotalHintCount"), 2);
  EXPECT_EQ(record->getList("SSKarrShownHint_Hard")->at(0).getText(), "1_3");
  // No charge figure for a skip: it does not move.
  ask(*driver_, "advance 500");
  EXPECT_DOUBLE_EQ(get(hud("num_text"))["y"], figureY);
}

// A confirm pressed after another charge took the coins takes nothing and
// opens the panel again on its no-coins frame.
TEST_F(PuzzleSkipPanelTest, AConfirmAfterTheCoinsFellChargesNothing) {
  onLabel("main1");
  g_->LearderValue = 0;
  g_->NewTotalHintCount = 12;
  g_->deductSkipPuzzleCoins(answer(), 1, 3);
  g_->NewTotalHintCount = 3;
  press("btnConfirm");
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(g_->NewTotalHintCount, 3);
  EXPECT_TRUE(visible(kHolder));
  EXPECT_EQ(frameOf(kPanel), 2);
  EXPECT_EQ(field(*driver_, "SSKarrShownHint_Hard").size(), 0u);
}

// Close answers false and resumes the level; get coins keeps the panel and
// asks the earn page for the skip; the mini-game button closes silently.
TEST_F(PuzzleSkipPanelTest, TheButtons) {
  onLabel("main1");
  g_->NewTotalHintCount = 12;
  g_->deductSkipPuzzleCoins(answer(), 1, 3);
  level_.container->pausevar = true;
  press("btnClose");
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(visible(kHolder));
  EXPECT_FALSE(level_.container->pausevar);
  EXPECT_EQ(g_->NewTotalHintCount, 12);

  answers.clear();
  g_->NewTotalHintCount = 2;
  for (const char* button : {"btnConfirm", "btnConfirm7"}) {
    SCOPED_TRACE(button);
    g_->LevelID = 0;
    g_->selectedState = 0;
    g_->gemsvalue = 5;
    g_->deductSkipPuzzleCoins(answer(), 1, 3);
    press(button);
    EXPECT_EQ(g_->LevelID, 1);
    EXPECT_EQ(g_->selectedState, 1);
    EXPECT_EQ(g_->gemsvalue, 0);
    EXPECT_TRUE(visible(kHolder));
  }
  press("btnConfirmconverter");
  EXPECT_EQ(g_->convalue, 1);
  EXPECT_TRUE(visible("convertpopup"));
  EXPECT_TRUE(visible(kHolder));
  ask(*driver_, "click convertpopup.buut");
  press("btnConfirm1");
  EXPECT_TRUE(visible(kHolder));
  press("btnConfirmminigame");
  EXPECT_FALSE(visible(kHolder));
  EXPECT_TRUE(answers.empty());
}

// The box sets the switch and the settings panels' boxes; the level's
// settings box then still sets its own switch from what it shows.
TEST_F(PuzzleSkipPanelTest, TheDoNotAskBoxSetsTheSettingsBoxes) {
  auto settings = level_.container->settingMc;
  ASSERT_TRUE(settings);
  auto box = rt::pathAs<rt::MovieClip>(settings, "chk_box");
  ASSERT_TRUE(box);
  box->gotoAndStop(1);
  onLabel("main1");
  g_->NewTotalHintCount = 12;
  g_->deductSkipPuzzleCoins(answer(), 1, 3);
  press("chk_box");
  EXPECT_EQ(frameOf(panel("chk_box")), 2);
  EXPECT_TRUE(g_->dontshow_skipvar);
  EXPECT_TRUE(readRecord()->getBool("dontshow_skipvar").value_or(false));
  EXPECT_EQ(box->currentFrame(), 2);
  if (auto title = std::dynamic_pointer_cast<rt::MovieClip>(rt::pathOf(&*g_, "settingPanels.chk_box"))) {
    EXPECT_EQ(title->currentFrame(), 2);
  }
  press("chk_box");
  EXPECT_EQ(frameOf(panel("chk_box")), 1);
  EXPECT_FALSE(g_->dontshow_skipvar);
  EXPECT_EQ(box->currentFrame(), 1);

  // The settings box set to ticked by the skip box: un-ticking it turns
  // "charge without asking" of the hints off, whatever the switch was.
  press("chk_box");
  press("btnClose");
  g_->dontshow_hintvar2 = true;
  settings->setVisible(true);
  rt::Event event(rt::events::press, true);
  box->dispatchEvent(event);
  EXPECT_EQ(box->currentFrame(), 1);
  EXPECT_FALSE(g_->dontshow_hintvar2);
}

// The free skip of a listed puzzle: answered true, nothing charged.
TEST_F(PuzzleSkipPanelTest, TheFreeSkip) {
  g_->NewTotalHintCount = 12;
  level_.container->pausevar = true;
  g_->videoseen = true;
  g_->reduceSkip(answer(), 1, 3);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(level_.container->pausevar);
  EXPECT_FALSE(g_->videoseen);
  EXPECT_EQ(g_->NewTotalHintCount, 12);
  EXPECT_FALSE(visible(kHolder));
}

// The mini-game variant: the last price, no booster waiver, no beginner
// offer, no cash event under the switch; it shares the lists.
TEST_F(PuzzleSkipPanelTest, TheMiniGameVariant) {
  struct Case {
    const char* what;
    double coins;
    bool dontAsk, booster, beginner;
    int frame;
    std::vector<bool> answers;
    double coinsAfter;
  } cases[] = {
      {"covered: confirm", 20, false, false, false, 1, {}, 20},
      {"short", 19, false, false, false, 2, {}, 19},
      {"short, booster: charged as usual", 19, false, true, false, 2, {}, 19},
      {"short beginner: no offer", 19, false, false, true, 2, {}, 19},
      {"do not ask: charged at once", 25, true, true, false, 0, {true}, 5},
  };
  onLabel("main1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    resetLists();
    g_->REQUIRED_SKIP_PUZZLE_COINS = 20;
    g_->NewTotalHintCount = c.coins;
    g_->dontshow_skipvar = c.dontAsk;
    g_->norestriction = c.booster;
    g_->BiginnerPlayer = c.beginner;
    g_->OfferPopUpShow = false;
    g_->Hardmode = false;
    const int cashBefore = countCalls("skip_puzzle");
    g_->deductSkipMiniCoins(answer(), 0, 4);
    EXPECT_EQ(g_->REQUIRED_SKIP_PUZZLE_COINS, 20);
    EXPECT_EQ(visible(kHolder), c.frame != 0);
    if (c.frame != 0) {
      EXPECT_EQ(frameOf(kHolder), 2);
      EXPECT_EQ(frameOf(kPanel), c.frame);
    }
    if (c.frame == 1) {
      EXPECT_EQ(frameOf(panel("mc")), 2);
      EXPECT_EQ(shownPriceText(1), "txtb1");
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(g_->NewTotalHintCount, c.coinsAfter);
    EXPECT_EQ(countCalls("skip_puzzle"), cashBefore);
    EXPECT_EQ(field(*driver_, "SSKarrShownHint_Medium").size(), c.answers.empty() ? 0u : 1u);
    rt::hide(g_->mcSkipPuzzleContainer);
  }
}

}  // namespace
