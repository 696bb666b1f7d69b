// The level-skip panel from level 1's settings menu and the locked-level
// panel from the level selection, pressed through the headless driver as a
// player would; each panel frame drawn into a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/display_paths.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSkipHolder = "Lskip.#0";
constexpr const char* kSkipPanel = "Lskip.#0.mcSkiplevel";
constexpr const char* kLocked = "cantUse_Panel";

fs::path screenshotDir() {
  const fs::path dir = fs::path(::testing::TempDir()) / "economy_panels";
  fs::create_directories(dir);
  return dir;
}

// A run from a record with the given balances.
class PanelRunTest : public economy_test::EconomyRunTest {
 protected:
  void screenshot(const std::string& name) {
    ask(*driver_, "screenshot " + (screenshotDir() / (name + ".png")).string());
  }
  std::string label() { return get(".")["currentLabel"]; }
};

class LevelSkipTest : public PanelRunTest {
 protected:
  void startWithTickets(double tickets, bool booster = false) {
    restartWith({{"NewTotalSkipCount", rt::Value(tickets)}, {"norestriction", rt::Value(booster)}});
    placeLevelInPlay();
    level_.container->settingMc->setVisible(true);
    skipButton = app::pathOf(*rt::partOf(level_.container->settingMc, "gskip_btn"));
    ASSERT_FALSE(skipButton.empty());
    playLabel = levelLabel();
  }
  std::string levelLabel() const { return level_.container->gameMc->currentLabel(); }
  std::string skipButton;
  std::string playLabel;  // where the level stood when the panel opened
};

// With 10 tickets the confirm frame; confirming takes them, records the skip
// and sends the level to its completion.
TEST_F(LevelSkipTest, TenTicketsConfirmSkipsTheLevel) {
  startWithTickets(10);
  ask(*driver_, "press " + skipButton);
  EXPECT_TRUE(visible(kSkipHolder));
  EXPECT_EQ(frameOf(kSkipPanel), 1);
  EXPECT_EQ(g_->selectedState, 10);
  screenshot("level-skip-confirm");
  ask(*driver_, std::string("press ") + kSkipPanel + ".btnConfirm");
  EXPECT_FALSE(visible(kSkipHolder));
  EXPECT_EQ(levelLabel(), "cong");
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("NewTotalSkipCount").toNumber(), 0);
  EXPECT_TRUE(record->getBool("levelComplete").value_or(false));
  EXPECT_EQ(record->get("levelSkipCount").toInt(), 1);
}

// With 1 to 9 tickets the too-few frame; its button asks the earn page and
// leaves the panel open; closing lets the level go on.
TEST_F(LevelSkipTest, FiveTicketsShowTheTooFewFrame) {
  startWithTickets(5);
  ask(*driver_, "press " + skipButton);
  EXPECT_EQ(frameOf(kSkipPanel), 2);
  screenshot("level-skip-too-few");
  ask(*driver_, std::string("press ") + kSkipPanel + ".btnConfirm");
  EXPECT_TRUE(visible(kSkipHolder));
  EXPECT_EQ(g_->LevelID, 18);
  EXPECT_EQ(g_->selectedState, 18);
  EXPECT_EQ(frameOf("Emc1.#0.mcEarnCoins"), 2) << "the coins tab";
  ask(*driver_, std::string("press ") + kSkipPanel + ".btnClose");
  EXPECT_FALSE(visible(kSkipHolder));
  EXPECT_EQ(levelLabel(), playLabel);
  EXPECT_EQ(g_->NewTotalSkipCount, 5);
  EXPECT_FALSE(g_->levelComplete);
}

// With no ticket no panel: the earn page is asked for on its coins tab.
TEST_F(LevelSkipTest, NoTicketOpensNoPanel) {
  startWithTickets(0);
  ask(*driver_, "press " + skipButton);
  EXPECT_FALSE(visible(kSkipHolder));
  EXPECT_TRUE(visible("Emc1.#0.mcEarnCoins"));
  EXPECT_EQ(frameOf("Emc1.#0.mcEarnCoins"), 2) << "the coins tab";
  EXPECT_EQ(levelLabel(), playLabel);
}

// Closing the confirm frame answers false: the level goes on, nothing taken.
TEST_F(LevelSkipTest, CloseLeavesTheLevelAndTheTickets) {
  startWithTickets(10);
  ask(*driver_, "press " + skipButton);
  ask(*driver_, std::string("press ") + kSkipPanel + ".btnClose");
  EXPECT_FALSE(visible(kSkipHolder));
  EXPECT_EQ(levelLabel(), playLabel);
  EXPECT_EQ(g_->NewTotalSkipCount, 10);
  EXPECT_EQ(g_->levelSkipCount, 0);
}

// Under a booster the level is skipped at once, free, and counted.
TEST_F(LevelSkipTest, ABoosterSkipsFreeAndCounts) {
  startWithTickets(0, true);
  ask(*driver_, "press " + skipButton);
  EXPECT_EQ(levelLabel(), "cong");
  EXPECT_EQ(g_->NewTotalSkipCount, 0);
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("levelSkipCount").toInt(), 1);
  EXPECT_TRUE(record->getBool("levelComplete").value_or(false));
}

// A confirm after the tickets fell below the price takes nothing: the
// panel opens again, on its too-few frame.
TEST_F(LevelSkipTest, AConfirmAfterTheTicketsFellTakesNothing) {
  startWithTickets(10);
  ask(*driver_, "press " + skipButton);
  g_->NewTotalSkipCount = 3;
  ask(*driver_, std::string("press ") + kSkipPanel + ".btnConfirm");
  EXPECT_EQ(g_->NewTotalSkipCount, 3);
  EXPECT_FALSE(g_->levelComplete);
  EXPECT_EQ(g_->levelSkipCount, 0);
  EXPECT_TRUE(visible(kSkipHolder));
  EXPECT_EQ(frameOf(kSkipPanel), 2);
  EXPECT_EQ(levelLabel(), playLabel);
}

class LockedLevelTest : public PanelRunTest {
 protected:
  // The title, chapter 2, and the press on its fourth slot: level 14, locked.
  void pickLockedLevel(double keys) {
    restartWith({{"NewTotalKeyCount", rt::Value(keys)}});
    ASSERT_EQ(label(), "Title");
    ask(*driver_, "release game_select1.game_select.game2.levelse2");
    ASSERT_EQ(label(), "selectionLevel");
    ask(*driver_, "click mMc2.levePanel.TotalLevel.L4");
    ASSERT_EQ(g_->ssst, 14);
  }
  static int count(const json& list, int n) {
    int found = 0;
    for (const json& v : list) found += v == n ? 1 : 0;
    return found;
  }
};

// The panel always opens on the unlock offer with its price; with 2 keys the
// unlock takes them, lists the level once in both lists (in the same file)
// and starts it without an entry advert.
TEST_F(LockedLevelTest, TwoKeysUnlockAndStartTheLevel) {
  pickLockedLevel(2);
  EXPECT_TRUE(visible(kLocked));
  EXPECT_EQ(frameOf(kLocked), 3);
  EXPECT_EQ(get(std::string(kLocked) + ".txt1.ktxt")["text"], "2");
  screenshot("locked-level-offer");
  ask(*driver_, std::string("press ") + kLocked + ".cbtn");
  EXPECT_FALSE(visible(kLocked));
  EXPECT_EQ(g_->NewTotalKeyCount, 0);
  EXPECT_EQ(label(), "game page");
  EXPECT_TRUE(g_->RI_TimerAd);  // no entry advert for the level just opened
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("NewTotalKeyCount").toNumber(), 0);
  for (const char* list : {"LevelOpenedArr", "RarrWaitingRemove"}) {
    EXPECT_EQ(count(field(*driver_, list), 14), 1) << list;
    int saved = 0;
    const rt::ListRef inFile = record->getList(list);
    for (std::size_t i = 0; inFile && i < inFile->size(); ++i) saved += inFile->at(i).toInt() == 14 ? 1 : 0;
    EXPECT_EQ(saved, 1) << list;
  }
}

// With fewer keys the open button turns the panel to frame 4; its buttons
// lead to the earn page's keys tab, the convertor and a video.
TEST_F(LockedLevelTest, FewerKeysTurnToTheTooFewFrame) {
  for (double keys : {0.0, 1.0}) {
    SCOPED_TRACE(keys);
    pickLockedLevel(keys);
    EXPECT_EQ(frameOf(kLocked), 3);
    ask(*driver_, std::string("press ") + kLocked + ".cbtn");
    EXPECT_TRUE(visible(kLocked));
    EXPECT_EQ(frameOf(kLocked), 4);
    EXPECT_EQ(get(std::string(kLocked) + ".txt1.ktxt")["text"], "2");
    EXPECT_EQ(g_->NewTotalKeyCount, keys);
    EXPECT_EQ(count(field(*driver_, "LevelOpenedArr"), 14), 0);
    EXPECT_EQ(label(), "selectionLevel");
    if (keys == 0) screenshot("locked-level-too-few");
    ask(*driver_, std::string("press ") + kLocked + ".wad");
    EXPECT_TRUE(visible(std::string(kLocked) + ".pros1"));
    ask(*driver_, std::string("press ") + kLocked + ".kconvert");
    EXPECT_FALSE(visible(kLocked));
    EXPECT_EQ(g_->convalue, 2);
    EXPECT_TRUE(visible("convertpopup"));
    EXPECT_EQ(frameOf("convertpopup"), 2);
    ask(*driver_, "click convertpopup.buut");
  }
  // The earn button: the earn page on its keys tab.
  ask(*driver_, "click mMc2.levePanel.TotalLevel.L4");
  ask(*driver_, std::string("press ") + kLocked + ".cbtn");
  ask(*driver_, std::string("press ") + kLocked + ".rbtn");
  EXPECT_FALSE(visible(kLocked));
  EXPECT_TRUE(visible("Emc1.#0.mcEarnCoins"));
  EXPECT_EQ(frameOf("Emc1.#0.mcEarnCoins"), 3);
}

// The badge of the reward multiplier on frame 4.
TEST_F(LockedLevelTest, TheTooFewFrameShowsTheMultiplier) {
  pickLockedLevel(0);
  g_->rewards3X = true;
  ask(*driver_, std::string("press ") + kLocked + ".cbtn");
  EXPECT_EQ(frameOf(std::string(kLocked) + ".xreward"), 3);
}

// Closing changes nothing.
TEST_F(LockedLevelTest, CloseChangesNothing) {
  pickLockedLevel(2);
  const rt::Bytes before = fileBytes("duskhollow.conf");
  ask(*driver_, std::string("press ") + kLocked + ".closeBtn");
  EXPECT_FALSE(visible(kLocked));
  EXPECT_EQ(g_->NewTotalKeyCount, 2);
  EXPECT_EQ(label(), "selectionLevel");
  EXPECT_EQ(fileBytes("duskhollow.conf"), before);
}

// The hint panel's two frames, drawn over level 1 in play.
TEST_F(PanelRunTest, TheHintPanelsFramesAreDrawn) {
  placeLevelInPlay();
  g_->NewTotalHintCount = 12;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  screenshot("hint-confirm");
  g_->NewTotalHintCount = 4;
  g_->deductHintPuzzleCoins(answer(), 1, 12, 2);
  screenshot("hint-no-coins");
  for (const char* name : {"hint-confirm", "hint-no-coins"}) {
    EXPECT_TRUE(fs::exists(screenshotDir() / (std::string(name) + ".png"))) << name;
  }
}

// The video-solution, special-hint and special-object panels' frames,
// drawn over level 1 in play.
TEST_F(PanelRunTest, TheOtherHelpPanelsFramesAreDrawn) {
  placeLevelInPlay();
  level_.container->videoID1 = 1;
  level_.container->gameMc->gotoAndStop(std::string("main1"));
  struct Frame {
    const char* name;
    double coins;
    std::function<void()> open;
    const char* holder;
  } frames[] = {
      {"video-solution-confirm", 12, [&] { g_->PuzzleVideoFun(); }, "Vmc1.#0"},
      {"video-solution-watch-again", 0,
       [&] {
         g_->arrpuzzvideoEnabled_Hard = rt::makeList({rt::Value("1_1")});
         g_->deductvideoPuzzleCoins();
       },
       "Vmc1.#0"},
      {"special-hint-confirm", 12, [&] { g_->deductnewHintPuzzleCoins(answer(), 1, 20); }, "Hmc2.#0"},
      {"special-hint-no-coins", 4, [&] { g_->deductnewHintPuzzleCoins(answer(), 1, 20); }, "Hmc2.#0"},
      {"video-hint-no-coins", 4, [&] { g_->deductnewvideohintCoins(answer(), 1, 20); }, "Hmc2.#0"},
      {"special-object-no-coins", 4, [&] { g_->deductspecialobjectCoins(); }, "Spmc1.#0"},
      {"special-object-confirm", 12, [&] { g_->deductspecialobjectCoins(); }, "Spmc1.#0"},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    g_->NewTotalHintCount = f.coins;
    f.open();
    EXPECT_TRUE(visible(f.holder));
    screenshot(f.name);
    EXPECT_TRUE(fs::exists(screenshotDir() / (std::string(f.name) + ".png")));
    for (const auto& holder : {g_->mcVideoPuzzleContainer, g_->mcHintPuzzleContainer1, g_->SpecialobjectContainer})
      rt::hide(holder);
  }
}

}  // namespace
