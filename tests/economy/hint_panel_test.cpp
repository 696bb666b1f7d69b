// The hint panel over level 1 in play: what each opening shows or gives,
// the confirm and close buttons, the charge with its figure, a confirm after
// the coins fell, the do-not-ask box and the prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display_paths.h"
#include "economy/paid_help_key.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kHolder = "Hmc1.#0";
constexpr const char* kPanel = "Hmc1.#0.mcHintPuzzle";

class HintPanelTest : public economy_test::EconomyRunTest {
 protected:
  void SetUp() override {
    EconomyRunTest::SetUp();
    placeLevelInPlay();
  }
  std::string panel(const std::string& child) const { return std::string(kPanel) + "." + child; }
  std::string figureText() { return get(hud("num_text.txt"))["text"]; }
  json figure() { return get(hud("num_text")); }
};

// Each opening by the state of the wallet and the switches.
TEST_F(HintPanelTest, OpeningsShowOrGiveByTheWalletAndTheSwitches) {
  struct Case {
    const char* what;
    double coins;
    bool dontAsk, booster, beginner, videoseen, hard;
    int kind;
    // What it leads to: the frame shown (0: the panel is closed).
    int frame;
    std::vector<bool> answers;
    double coinsAfter;
    bool cashEvent;
    const char* list;  // where the item is listed after, or null
  } cases[] = {
      {"covered: confirm frame", 12, false, false, false, false, true, 2, 1, {}, 12, false, nullptr},
      {"exactly covered", 5, false, false, false, false, true, 2, 1, {}, 5, false, nullptr},
      {"not covered: no-coins frame", 4, false, false, false, false, true, 2, 2, {}, 4, false, nullptr},
      {"do not ask: charged at once", 12, true, false, false, false, true, 2, 0, {true}, 7, true,
       "ZSarrShownHint_Hard"},
      {"do not ask, not covered", 4, true, false, false, false, true, 2, 2, {}, 4, false, nullptr},
      {"booster: free", 0, false, true, false, false, true, 2, 0, {true}, 0, true, "ZSarrShownHint_Hard"},
      {"beginner not covered: the free offer", 4, false, false, true, false, true, 2, 0, {}, 4, false, nullptr},
      {"beginner covered: confirm frame", 12, false, false, true, false, true, 2, 1, {}, 12, false, nullptr},
      {"advert return: closed", 12, false, false, false, true, true, 2, 0, {}, 12, false, nullptr},
      {"medium mode", 12, true, false, false, false, false, 2, 0, {true}, 7, true, "ZSarrShownHint_Medium"},
      {"kind 0", 12, true, false, false, false, true, 0, 0, {true}, 7, true, "SarrShownHint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    g_->NewTotalHintCount = c.coins;
    g_->dontshow_hintvar2 = c.dontAsk;
    g_->norestriction = c.booster;
    g_->BiginnerPlayer = c.beginner;
    g_->OfferPopUpShow = false;
    g_->videoseen = c.videoseen;
    g_->Hardmode = c.hard;
    g_->SarrShownHint = rt::makeList();
    g_->ZSarrShownHint_Hard = rt::makeList();
    g_->ZSarrShownHint_Medium = rt::makeList();
    const int cashBefore = countCalls("HINT_CASH");
    const int spentBefore = field(*driver_, "SpentCount")[1];
    g_->deductHintPuzzleCoins(answer(), 1, 12, c.kind);
    // The price goes to the level's spent tally whenever the hint is given
    // new, under a booster too.
    EXPECT_EQ(field(*driver_, "SpentCount")[1].get<int>() - spentBefore, c.answers.empty() ? 0 : 5);
    EXPECT_EQ(g_->selectedState, 7);
    EXPECT_EQ(visible(kHolder), c.frame != 0);
    if (c.frame != 0) {
      EXPECT_EQ(frameOf(kPanel), c.frame);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(g_->NewTotalHintCount, c.coinsAfter);
    if (!c.answers.empty()) {
      EXPECT_EQ(g_->TotalHintCount, g_->NewTotalHintCount);
    }
    EXPECT_EQ(countCalls("HINT_CASH") - cashBefore, c.cashEvent ? 1 : 0);
    EXPECT_FALSE(g_->videoseen);
    for (const char* list : {"SarrShownHint", "ZSarrShownHint_Hard", "ZSarrShownHint_Medium"}) {
      const json listed = field(*driver_, list);
      EXPECT_EQ(listed.size(), c.list && std::string(c.list) == list ? 1u : 0u) << list;
    }
    if (c.list) {
      EXPECT_EQ(field(*driver_, c.list)[0], "1_12");
    }
    rt::hide(g_->mcHintPuzzleContainer);
  }
}

// The confirm frame shows the text of its price alone; the no-coins frame
// the badge of the reward multiplier.
TEST_F(HintPanelTest, FramesShowThePriceTextAndTheMultiplierBadge) {
  g_->NewTotalHintCount = 12;
  g_->deductHintPuzzleCoins(answer(), 1, 3, 2);
  EXPECT_TRUE(visible(panel("txt1")));
  EXPECT_FALSE(visible(panel("txt2")));
  EXPECT_TRUE(visible(panel("txt3")));
  EXPECT_FALSE(visible(panel("txt4")));
  EXPECT_FALSE(visible(panel("txt44")));
  EXPECT_EQ(frameOf(panel("chk_box")), 1);
  EXPECT_EQ(frameOf(panel("Vcash")), 1);
  struct Badge {
    bool x2, x3, x4;
    int frame;
  } badges[] = {{false, false, false, 1}, {true, false, false, 2}, {true, true, false, 3}, {false, true, true, 4}};
  for (const Badge& b : badges) {
    SCOPED_TRACE(b.frame);
    g_->NewTotalHintCount = 4;
    g_->rewards2X = b.x2;
    g_->rewards3X = b.x3;
    g_->rewards4X = b.x4;
    g_->deductHintPuzzleCoins(answer(), 1, 3, 2);
    EXPECT_EQ(frameOf(kPanel), 2);
    EXPECT_EQ(frameOf(panel("xreward")), b.frame);
    EXPECT_FALSE(visible(panel("pros1")));
  }
}

// Confirming charges the price, lists the item, writes the HUD's coins,
// adds the price to the level's spent tally and answers true; the figure
// floats down for a second and stays at its place.
TEST_F(HintPanelTest, ConfirmChargesAndFloatsTheFigure) {
  g_->NewTotalHintCount = 12;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  const json rest = figure();
  const double restY = rest["y"];
  ask(*driver_, std::string("press ") + panel("btnConfirm"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 7);
  EXPECT_EQ(g_->TotalHintCount, 7);
  EXPECT_EQ(field(*driver_, "ZSarrShownHint_Hard")[0], "1_12");
  EXPECT_EQ(field(*driver_, "SpentCount")[1], 5);
  EXPECT_EQ(get(hud("hcount.tCoin_txt"))["text"], "7");
  EXPECT_EQ(countCalls("Level 1 Hint"), 1);
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->getNumber("NewTotalHintCount"), 7);
  EXPECT_EQ(record->getList("ZSarrShownHint_Hard")->at(0).getText(), "1_12");
  EXPECT_EQ(record->getList("SpentCount")->at(1).toInt(), 5);

  // The figure over the virtual clock: at 0, 500 and 1000 ms and after.
  EXPECT_EQ(figureText(), "5");
  EXPECT_TRUE(figure()["visible"]);
  EXPECT_DOUBLE_EQ(figure()["y"], restY);
  EXPECT_DOUBLE_EQ(figure()["alpha"], 1.0);
  ask(*driver_, "advance 500");
  const double midY = figure()["y"];
  const double midAlpha = figure()["alpha"];
  EXPECT_GT(midY, restY);
  EXPECT_LT(midY, restY + 130);
  EXPECT_LT(midAlpha, 1.0);
  EXPECT_GT(midAlpha, 0.5);
  ask(*driver_, "advance 600");
  EXPECT_DOUBLE_EQ(figure()["y"], restY);
  EXPECT_DOUBLE_EQ(figure()["alpha"], 0.5);
  EXPECT_TRUE(figure()["visible"]);
  EXPECT_EQ(figureText(), "5");
}

// A kind-0 hint once paid is asked for again by the level; confirming gives
// it through the paid-before path: no charge, no figure, answered true.
TEST_F(HintPanelTest, APaidHintIsGivenAgainWithoutCharge) {
  g_->NewTotalHintCount = 12;
  g_->SarrShownHint = rt::makeList({rt::Value("1_4")});
  g_->deductHintPuzzleCoins(answer(), 1, 4, 0);
  EXPECT_EQ(frameOf(kPanel), 1);
  ask(*driver_, std::string("press ") + panel("btnConfirm"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(g_->NewTotalHintCount, 12);
  EXPECT_EQ(field(*driver_, "SarrShownHint").size(), 1u);
  EXPECT_EQ(field(*driver_, "SpentCount")[1], 0);
}

// An older record's key of digits only still makes the hint paid.
TEST_F(HintPanelTest, AnOlderKeyStillCountsAsPaid) {
  g_->NewTotalHintCount = 12;
  g_->dontshow_hintvar2 = true;
  g_->ZSarrShownHint_Hard = rt::makeList({rt::Value("112")});
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(g_->NewTotalHintCount, 12);
  EXPECT_EQ(field(*driver_, "ZSarrShownHint_Hard").size(), 1u);
}

// Closing answers false and charges nothing.
TEST_F(HintPanelTest, CloseAnswersFalse) {
  g_->NewTotalHintCount = 12;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  ask(*driver_, std::string("press ") + panel("btnClose"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 12);
}

// The no-coins frame's get-coins button asks the earn page for the hint
// panel, which stays open beneath it.
TEST_F(HintPanelTest, GetCoinsAsksTheEarnPageForTheHint) {
  g_->NewTotalHintCount = 4;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  ask(*driver_, std::string("press ") + panel("btnConfirm"));
  EXPECT_EQ(g_->LevelID, 7);
  EXPECT_TRUE(visible(kHolder));
  EXPECT_TRUE(answers.empty());
  ask(*driver_, std::string("press ") + panel("btnConfirm1"));
  EXPECT_TRUE(visible(panel("pros1")));
  EXPECT_GE(frameOf(panel("pros1")), 2);
}

// A confirm pressed after another panel took the coins charges nothing: the
// panel opens again for the balance as it is, on its no-coins frame.
TEST_F(HintPanelTest, AConfirmAfterTheCoinsFellChargesNothing) {
  g_->NewTotalHintCount = 12;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  g_->NewTotalHintCount = 3;
  ask(*driver_, std::string("press ") + panel("btnConfirm"));
  EXPECT_EQ(g_->NewTotalHintCount, 3);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(visible(kHolder));
  EXPECT_EQ(frameOf(kPanel), 2);
  EXPECT_EQ(field(*driver_, "ZSarrShownHint_Hard").size(), 0u);
  EXPECT_EQ(field(*driver_, "SpentCount")[1], 0);
}

// The box on the confirm frame: ticking it makes the switch true and the
// next covered hint charges at once; the switch follows what the box shows
// also when something else set the box.
TEST_F(HintPanelTest, TheDoNotAskBoxSetsTheSwitchFromWhatItShows) {
  g_->NewTotalHintCount = 12;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  ask(*driver_, std::string("press ") + panel("chk_box"));
  EXPECT_EQ(frameOf(panel("chk_box")), 2);
  EXPECT_TRUE(g_->dontshow_hintvar2);
  EXPECT_TRUE(readRecord()->getBool("dontshow_hintvar2").value_or(false));
  ask(*driver_, std::string("press ") + panel("btnConfirm"));
  g_->deductHintPuzzleCoins(answer(), 1, 13, 2);
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(g_->NewTotalHintCount, 2);

  g_->NewTotalHintCount = 12;
  g_->dontshow_hintvar2 = false;
  g_->deductHintPuzzleCoins(answer(), 1, 15, 2);
  rt::stopAt(rt::pathOf(g_->mcHintPuzzle, "chk_box"), 2);
  ask(*driver_, std::string("press ") + panel("chk_box"));
  EXPECT_EQ(frameOf(panel("chk_box")), 1);
  EXPECT_FALSE(g_->dontshow_hintvar2);
}

// The level settings box after the hint panel's box changed the switch
// behind it: ticking it keeps "charge without asking" on, un-ticking it
// turns it off.
TEST_F(HintPanelTest, TheSettingsBoxFollowsWhatItShowsAfterAPanelChangedTheSwitch) {
  auto settings = level_.container->settingMc;
  ASSERT_TRUE(settings);
  auto box = rt::pathAs<rt::MovieClip>(settings, "chk_box");
  ASSERT_TRUE(box);
  settings->setVisible(true);
  box->gotoAndStop(1);  // filled while the switch was off
  g_->dontshow_hintvar2 = false;
  g_->NewTotalHintCount = 12;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  ask(*driver_, std::string("press ") + panel("chk_box"));
  ASSERT_TRUE(g_->dontshow_hintvar2);
  // The hint panel's box is mirrored on the level's settings box.
  EXPECT_EQ(box->currentFrame(), 2);
  ask(*driver_, std::string("press ") + panel("btnClose"));
  const auto press = [&box] {
    rt::Event event(rt::events::press, true);
    box->dispatchEvent(event);
  };
  press();
  EXPECT_EQ(box->currentFrame(), 1);
  EXPECT_FALSE(g_->dontshow_hintvar2);
  EXPECT_FALSE(readRecord()->getBool("dontshow_hintvar2").value_or(true));
  press();
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_TRUE(g_->dontshow_hintvar2);
}

// The level event of a hint on a puzzle label names the puzzle.
TEST_F(HintPanelTest, PuzzleLabelsNameThePuzzleInTheLevelEvent) {
  struct Case {
    const char* label;
    const char* text;
  } cases[] = {{"zoom51", "Level 1 Puzzle 1 Hint"}, {"zoom58", "Level 1 Hint"}, {"main1", "Level 1 Hint"}};
  g_->dontshow_hintvar2 = true;
  int item = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    level_.container->gameMc->gotoAndStop(std::string(c.label));
    g_->NewTotalHintCount = 12;
    const int before = countCalls(std::string("\"") + c.text + "\"");
    g_->deductHintPuzzleCoins(answer(), 1, item++, 2);
    EXPECT_EQ(countCalls(std::string("\"") + c.text + "\""), before + 1);
  }
}

// The four prices by completed levels, below and from the tenth.
TEST_F(HintPanelTest, PricesFollowTheCompletedLevels) {
  struct Case {
    int completed, walkthrough, puzzleSkip, video, hint;
  } cases[] = {{9, 10, 10, 5, 5}, {10, 20, 20, 10, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed);
    g_->LearderValue = c.completed;
    g_->DeductionValue();
    EXPECT_EQ(g_->REQUIRED_WALKTHROUGH_COINS, c.walkthrough);
    EXPECT_EQ(g_->REQUIRED_SKIP_PUZZLE_COINS, c.puzzleSkip);
    EXPECT_EQ(g_->REQUIRED_VIDEO_PUZZLE_COINS, c.video);
    EXPECT_EQ(g_->REQUIRED_HINT_PUZZLE_COINS, c.hint);
  }
}

}  // namespace
