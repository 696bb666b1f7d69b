// The earn page, the convertor and the mini-game page reached from the
// title screen by presses alone, as a player goes: what each shows and what
// reaches the file; the lives and reward panels drawn with their controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"
#include "tests/support/screen_check.h"

namespace {

constexpr const char* kPage = "Emc1.#0.mcEarnCoins";

class EarnFlowsTest : public economy_test::EconomyRunTest {
 protected:
  Keys recordKeys() const override {
    return {{"NewTotalHintCount", rt::Value(40.0)},
            {"NewTotalKeyCount", rt::Value(3.0)},
            {"TotalsilvercoinCount", rt::Value(10.0)},
            {"TotalsilverkeyCount", rt::Value(2.0)}};
  }
  std::string page(const std::string& child) const { return std::string(kPage) + "." + child; }
  std::string text(const std::string& path) { return get(path)["text"]; }
  void click(const std::string& path) {
    ask(*driver_, "click " + path);
    ask(*driver_, "advance 100");
  }
  // A picture of the stage, kept in the test's temporary folder.
  void screenshot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "earn_pages";
    std::filesystem::create_directories(dir);
    ask(*driver_, "screenshot " + (dir / (name + ".png")).string());
  }
  void expectNoFaults(const std::string& layer) {
    for (const std::string& fault : test_support::coveredControls(*driver_, layer)) ADD_FAILURE() << fault;
    for (const std::string& fault : test_support::overflowingTexts(*driver_, layer)) ADD_FAILURE() << fault;
  }
};

TEST_F(EarnFlowsTest, FromTheTitleToTheEarnPageTheConvertorAndTheMiniGames) {
  ASSERT_EQ(g_->currentLabel(), "Title");
  // The earn button: the coins tab with the four balances.
  click("earnbtn2");
  EXPECT_TRUE(visible(kPage));
  EXPECT_EQ(frameOf(kPage), 2);
  EXPECT_EQ(text(page("TtxtCoins1")), "40");
  EXPECT_EQ(text(page("TtxtCoins2")), "3");
  EXPECT_EQ(text(page("TtxtCoins3")), "10");
  EXPECT_EQ(text(page("TtxtCoins4")), "2");
  screenshot("earn-page-coins");
  click(page("btnClose"));
  EXPECT_FALSE(visible("Emc1.#0"));
  // The gold-key counter: the keys tab.
  click("mcearn4");
  EXPECT_EQ(frameOf(kPage), 3);
  EXPECT_EQ(frameOf(page("p2")), 2);
  screenshot("earn-page-keys");
  click(page("btnClose"));
  // The silver-coin counter with 10 silver coins: only c1; after it the file
  // holds 0 silver coins and one more gold coin.
  click("mcearn2");
  EXPECT_TRUE(visible("convertpopup"));
  EXPECT_EQ(frameOf("convertpopup"), 1);
  EXPECT_EQ(frameOf("convertpopup.c1"), 1);
  for (const char* other : {"c2", "c3", "c4", "c5", "c6"}) EXPECT_EQ(frameOf(std::string("convertpopup.") + other), 2);
  click("convertpopup.c1");
  ask(*driver_, "advance 500");
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(record->get("TotalsilvercoinCount").toNumber(), 0);
  EXPECT_EQ(record->get("NewTotalHintCount").toNumber(), 41);
  EXPECT_EQ(frameOf("convertpopup.c1"), 2);
  click("convertpopup.buut");
  // The mini-games button: the page with 10 lives; home goes back to the
  // title with the earn page open.
  click("eg");
  EXPECT_TRUE(visible("minigametitle"));
  EXPECT_EQ(text("minigametitle.GameSelect.v1.livestext"), "10");
  click("minigametitle.home2");
  EXPECT_FALSE(visible("minigametitle"));
  EXPECT_EQ(g_->currentLabel(), "Title");
  EXPECT_TRUE(visible(kPage));
}

class NoLivesFlowTest : public EarnFlowsTest {
 protected:
  Keys recordKeys() const override { return {{"currentLives", rt::Value(std::int32_t{0})}}; }
};

// Saved with no lives: games 1 to 4 show the lives panel with its countdown,
// game 5 starts.
TEST_F(NoLivesFlowTest, GameOneShowsTheLivesPanelAndGameFiveStarts) {
  click("eg");
  EXPECT_EQ(text("minigametitle.GameSelect.v1.livestext"), "0");
  click("minigametitle.GameSelect.g1");
  EXPECT_TRUE(visible("minigamelivespanel"));
  ask(*driver_, "advance 2000");
  EXPECT_TRUE(visible("minigamelivespanel.timebox"));
  EXPECT_EQ(text("minigamelivespanel.timebox.hrtxt"), "23");
  screenshot("mini-game-lives");
  expectNoFaults("minigamelivespanel");
  click("minigamelivespanel.home5");
  EXPECT_FALSE(visible("minigamelivespanel"));
  click("minigametitle.GameSelect.g5");
  EXPECT_EQ(g_->currentLabel(), "game page");
  EXPECT_TRUE(g_->isMiniGameSelect);
  EXPECT_EQ(g_->ffft, 5);
}

TEST_F(EarnFlowsTest, TheRewardPanelIsDrawnWithItsControls) {
  g_->ffft = 2;
  g_->newminigamerewardcount = 30;
  g_->rewards2X = true;
  g_->minigamerewardpanel();
  ask(*driver_, "advance 100");
  EXPECT_TRUE(visible("minigamereward.claim"));
  EXPECT_TRUE(visible("minigamereward.retry11"));
  screenshot("mini-game-reward");
  expectNoFaults("minigamereward");
}

}  // namespace

namespace {

// The keys tab's watch button with an advert at hand: the advert plays, the
// claim pop-up offers one gold key, and the claim pays it into the file.
TEST_F(EarnFlowsTest, AWatchedAdvertFromTheKeysTabIsClaimedAsAGoldKey) {
  ASSERT_EQ(g_->currentLabel(), "Title");
  ask(*driver_, "stub ads rewarded fill");
  click("mcearn4");
  ASSERT_EQ(frameOf(kPage), 3);
  ask(*driver_, "press " + page("keypopup.keypurchase.watchadbtnkey"));
  EXPECT_TRUE(visible(page("keypopup.keypurchase.pros1"))) << "the strip's spinner runs while the advert comes";
  ask(*driver_, "advance 2000");
  EXPECT_FALSE(visible(page("keypopup.keypurchase.pros1")));
  ASSERT_TRUE(visible("adrewardpopup")) << "the claim pop-up follows the advert";
  EXPECT_EQ(text("adrewardpopup.scoin.txt"), "1");
  expectNoFaults("adrewardpopup");
  screenshot("claim-pop-up");
  ask(*driver_, "press adrewardpopup.claim");
  ask(*driver_, "advance 2000");
  EXPECT_EQ(readRecord()->get("NewTotalKeyCount").toNumber(), 4);
  EXPECT_FALSE(visible("adrewardpopup"));
}

}  // namespace
