// The special-hint and video-hint panel over level 1 in play: the openings
// of both kinds by wallet, switches and kind, the charge ending with the
// counters refreshed, the one shown-list of both kinds, the hint number from
// the label, and the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_container.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kHolder = "Hmc2.#0";
constexpr const char* kPanel = "Hmc2.#0.mcHintPuzzle1";

class SpecialHintPanelTest : public economy_test::EconomyRunTest {
 protected:
  void SetUp() override {
    EconomyRunTest::SetUp();
    placeLevelInPlay();
    onLabel("main3");
  }
  std::string panel(const std::string& child) const { return std::string(kPanel) + "." + child; }
  void onLabel(const char* label) { level_.container->gameMc->gotoAndStop(std::string(label)); }
  void ask(bool video, std::int32_t kind) {
    if (video) g_->deductnewvideohintCoins(answer(), 1, kind);
    else g_->deductnewHintPuzzleCoins(answer(), 1, kind);
  }
  using EconomyRunTest::ask;
};

TEST_F(SpecialHintPanelTest, OpeningsOfBothKinds) {
  struct Case {
    const char* what;
    bool video;
    std::int32_t kind;
    double coins;
    bool dontAsk, booster, videoseen, listed;
    int frame;  // 0: closed
    std::vector<bool> answers;
    double coinsAfter;
    bool listedAfter;
    int cashEvents;
  } cases[] = {
      {"special, 9", false, 20, 9, false, false, false, false, 2, {}, 9, false, 0},
      {"special, 9 under a booster: no waiver", false, 20, 9, false, true, false, false, 2, {}, 9, false, 0},
      {"special, 10: confirm", false, 20, 10, false, false, false, false, 1, {}, 10, false, 0},
      {"special, 10, do not ask", false, 20, 10, true, false, false, false, 0, {true}, 0, true, 1},
      {"special, do not ask, kind 2: neither charged nor answered", false, 2, 10, true, false, false, false, 0, {}, 10,
       false, 1},
      {"special, advert return", false, 20, 12, false, false, true, false, 0, {}, 12, false, 0},
      {"special, listed, kind 2: free", false, 2, 0, false, false, false, true, 0, {true}, 0, true, 0},
      {"video, 19", true, 20, 19, false, false, false, false, 2, {}, 19, false, 0},
      {"video, 20: charged at once", true, 20, 20, false, false, false, false, 0, {true}, 0, true, 0},
      {"video, 20 after an advert: charged all the same", true, 20, 20, false, false, true, false, 0, {true}, 0, true,
       0},
      {"video, 20, kind 2", true, 2, 20, false, false, false, false, 0, {}, 20, false, 0},
      {"video, listed", true, 20, 0, false, false, false, true, 0, {true}, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    g_->ZnewSarrShownHint = c.listed ? rt::makeList({rt::Value("1_3")}) : rt::makeList();
    g_->NewTotalHintCount = c.coins;
    g_->TotalHintCount = 99;
    g_->dontshow_hintvar1 = c.dontAsk;
    g_->norestriction = c.booster;
    g_->videoseen = c.videoseen;
    const int cashBefore = countCalls("special_hint");
    ask(c.video, c.kind);
    EXPECT_EQ(g_->HpuzzNo1, 3);
    EXPECT_EQ(g_->BZoomID1, c.kind);
    EXPECT_EQ(g_->selectedState, 29);
    EXPECT_EQ(visible(kHolder), c.frame != 0);
    if (c.frame != 0) {
      EXPECT_EQ(frameOf(kHolder), 2);
      EXPECT_EQ(frameOf(kPanel), c.frame);
    }
    if (c.frame == 2) {
      EXPECT_EQ(visible(panel("txt5")), !c.video);
      EXPECT_EQ(visible(panel("txt6")), c.video);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(g_->NewTotalHintCount, c.coinsAfter);
    EXPECT_EQ(field(*driver_, "ZnewSarrShownHint").size(), c.listedAfter ? 1u : 0u);
    EXPECT_EQ(countCalls("special_hint") - cashBefore, c.cashEvents);
    if (c.coinsAfter != c.coins) {
      // A charge ends with the counters refreshed and written.
      EXPECT_EQ(g_->TotalHintCount, c.coinsAfter);
      EXPECT_EQ(get(hud("hcount.tCoin_txt"))["text"], std::to_string(static_cast<int>(c.coinsAfter)));
      EXPECT_EQ(readRecord()->getNumber("NewTotalHintCount"), c.coinsAfter);
    }
    EXPECT_FALSE(g_->videoseen);
    rt::hide(g_->mcHintPuzzleContainer1);
  }
}

// Confirming the special hint takes 10, floats "10", lists the hint and
// answers true; the four help holders are hidden.
TEST_F(SpecialHintPanelTest, ConfirmCharges) {
  g_->NewTotalHintCount = 10;
  ask(false, 20);
  ASSERT_EQ(frameOf(kPanel), 1);
  ask(*driver_, "press " + panel("btnConfirm"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 0);
  EXPECT_EQ(g_->TotalHintCount, 0);
  EXPECT_EQ(get(hud("num_text.txt"))["text"], "10");
  EXPECT_EQ(readRecord()->getList("ZnewSarrShownHint")->at(0).getText(), "1_3");
}

// A hint paid as a video hint is free as a special hint, and the reverse.
TEST_F(SpecialHintPanelTest, OneListForBothKinds) {
  for (bool videoFirst : {true, false}) {
    SCOPED_TRACE(videoFirst);
    answers.clear();
    g_->ZnewSarrShownHint = rt::makeList();
    g_->NewTotalHintCount = 20;
    g_->dontshow_hintvar1 = true;
    ask(videoFirst, 20);
    ASSERT_EQ(answers, std::vector<bool>{true});
    const double after = g_->NewTotalHintCount;
    ask(!videoFirst, 20);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(g_->NewTotalHintCount, after);
  }
}

// Outside "main1" to "main7" the hint number of the last request stays.
TEST_F(SpecialHintPanelTest, ALabelOutsideTheMainLabelsKeepsTheNumber) {
  onLabel("main2");
  g_->NewTotalHintCount = 0;
  ask(false, 20);
  EXPECT_EQ(g_->HpuzzNo1, 2);
  onLabel("zoom51");
  ask(true, 20);
  EXPECT_EQ(g_->HpuzzNo1, 2);
}

// A confirm after another charge took the coins takes nothing: the panel
// opens again on its no-coins frame.
TEST_F(SpecialHintPanelTest, AConfirmAfterTheCoinsFellChargesNothing) {
  g_->NewTotalHintCount = 10;
  ask(false, 20);
  g_->NewTotalHintCount = 4;
  ask(*driver_, "press " + panel("btnConfirm"));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(g_->NewTotalHintCount, 4);
  EXPECT_EQ(frameOf(kPanel), 2);
  EXPECT_EQ(field(*driver_, "ZnewSarrShownHint").size(), 0u);
}

// Close answers false; get coins asks the earn page as 53; the box sets
// the switch and the level's settings box.
TEST_F(SpecialHintPanelTest, TheButtons) {
  g_->NewTotalHintCount = 10;
  ask(false, 20);
  auto box = rt::pathAs<rt::MovieClip>(level_.container->settingMc, "chk_box");
  ASSERT_TRUE(box);
  box->gotoAndStop(1);
  ask(*driver_, "press " + panel("chk_box"));
  EXPECT_TRUE(g_->dontshow_hintvar1);
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_TRUE(readRecord()->getBool("dontshow_hintvar1").value_or(false));
  ask(*driver_, "press " + panel("btnClose"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(visible(kHolder));

  g_->NewTotalHintCount = 3;
  g_->LevelID = 0;
  ask(false, 20);
  ask(*driver_, "press " + panel("btnConfirm"));
  EXPECT_EQ(g_->LevelID, 53);
  EXPECT_TRUE(visible(kHolder));
  ask(*driver_, "press " + panel("btnConfirm1"));
  EXPECT_TRUE(visible(panel("pros1")));
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
