// The earn-coins page: the tab a request chooses and the asking state it
// records, the tab switches, the close with its sounds in a level, and one
// holder kept over many openings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound/sound_system.h"
#include "runtime/display/container.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kPage = "Emc1.#0.mcEarnCoins";

class EarnPageTest : public economy_test::EconomyRunTest {
 protected:
  std::string page(const std::string& child) const { return std::string(kPage) + "." + child; }
  int holders() {
    auto layer = std::dynamic_pointer_cast<rt::Container>(g_->getChildByName("Emc1"));
    return layer ? layer->numChildren() : -1;
  }
  bool playing(const std::string& name) {
    for (const auto& channel : shell::Environment::current().sound->playingChannels())
      if (channel->name() == name) return true;
    return false;
  }
};

TEST_F(EarnPageTest, TheRequestChoosesTheTabAndTheAskingState) {
  struct Case {
    std::int32_t gemsvalue, levelId, argument;
    int frame, p1, p2;
    std::int32_t selectedState;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 2, 2, 1, 0}, {1, 0, 0, 3, 1, 2, 0}, {2, 0, 0, 2, 2, 1, 0},
      {0, 7, 7, 2, 2, 1, 7}, {0, 0, 3, 2, 2, 1, 3}, {1, 4, 9, 3, 1, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gemsvalue " << c.gemsvalue << ", LevelID " << c.levelId << ", argument "
                                    << c.argument);
    g_->gemsvalue = c.gemsvalue;
    g_->LevelID = c.levelId;
    g_->earnCoins(c.argument);
    EXPECT_TRUE(visible(kPage));
    EXPECT_EQ(frameOf(kPage), c.frame);
    EXPECT_EQ(frameOf(page("p1")), c.p1);
    EXPECT_EQ(frameOf(page("p2")), c.p2);
    EXPECT_EQ(frameOf(page("p4")), 1);
    EXPECT_EQ(g_->selectedState, c.selectedState);
    EXPECT_EQ(g_->gemsvalue, 0);
  }
}

// p2 only changes the frame; p1 opens the page again with state 0, which a
// help panel's code survives only through LevelID.
TEST_F(EarnPageTest, TheTabSwitches) {
  g_->LevelID = 0;
  g_->earnCoins(5);
  ask(*driver_, "click " + page("p2"));
  EXPECT_EQ(frameOf(kPage), 3);
  EXPECT_EQ(frameOf(page("p2")), 2);
  EXPECT_EQ(g_->selectedState, 5);
  EXPECT_TRUE(visible(page("keypopup.keypurchase.watchadbtnkey")));
  ask(*driver_, "click " + page("p1"));
  EXPECT_EQ(frameOf(kPage), 2);
  EXPECT_EQ(frameOf(page("p1")), 2);
  EXPECT_EQ(g_->selectedState, 0);
  g_->LevelID = 7;
  ask(*driver_, "click " + page("p1"));
  EXPECT_EQ(g_->selectedState, 7);
}

// The badge frame follows the highest multiplier owned.
TEST_F(EarnPageTest, TheBadgeShowsTheMultiplier) {
  struct Case {
    bool x2, x3, x4;
    int frame;
  };
  for (const Case& c : std::vector<Case>{{false, false, true, 3}, {false, true, false, 2}, {true, false, false, 1},
                                         {false, false, false, 4}}) {
    g_->rewards2X = c.x2;
    g_->rewards3X = c.x3;
    g_->rewards4X = c.x4;
    g_->shopEarnCoins(0);
    EXPECT_EQ(frameOf(page("hintpopup.hintpurchase.doubleiconcoin")), c.frame);
  }
}

TEST_F(EarnPageTest, TenOpeningsAndClosesKeepOneHolder) {
  for (int i = 0; i < 10; ++i) {
    g_->shopEarnCoins(i % 2);
    ask(*driver_, "click " + page("btnClose"));
    EXPECT_FALSE(visible("Emc1.#0"));
  }
  EXPECT_EQ(holders(), 1);
  g_->shopEarnCoins(0);
  EXPECT_TRUE(visible(kPage));
}

TEST_F(EarnPageTest, TheLanguageRefreshWaitsForAnOpenPage) {
  g_->LanSet();  // the page is on frame 1: nothing to fill
  g_->shopEarnCoins(0);
  ask(*driver_, "click " + page("btnClose"));
  g_->LanSet();  // closed: nothing
  EXPECT_EQ(holders(), 1);
}

// In a level: the page stops the sounds; its close restarts the level's loop
// unless the level stands on "cong".
TEST_F(EarnPageTest, ClosingInALevelRestartsItsLoopUnlessOnCong) {
  placeLevelInPlay();
  g_->shopEarnCoins(0);
  EXPECT_EQ(shell::Environment::current().sound->playingCount(), 0u);
  ask(*driver_, "click " + page("btnClose"));
  EXPECT_GT(shell::Environment::current().sound->playingCount(), 0u) << "the level's loop";

  level_.container->gameMc->gotoAndStop(std::string("cong"));
  g_->shopEarnCoins(0);
  g_->gamesound1();
  ask(*driver_, "click " + page("btnClose"));
  EXPECT_TRUE(playing("bgSnd")) << "nothing stopped on cong";
}

// From the title, with no level, no sound is touched.
TEST_F(EarnPageTest, OnTheTitleTheMusicPlaysOn) {
  g_->gamesound1();
  g_->shopEarnCoins(0);
  ask(*driver_, "click " + page("btnClose"));
  EXPECT_TRUE(playing("bgSnd"));
}

}  // namespace

namespace {

// Each watch-video button says which reward it asks for before the advert
// is requested; the keys tab's choice stays until another button changes it.
TEST_F(EarnPageTest, TheWatchButtonsChooseTheReward) {
  struct Case {
    std::int32_t gemsvalue;
    std::string button;
    bool keyReward;
  };
  const std::vector<Case> cases = {
      {1, "Emc1.#0.mcEarnCoins.keypopup.keypurchase.watchadbtnkey", true},
      {0, "Emc1.#0.mcEarnCoins.hintpopup.hintpurchase.watchadbtngcoin", false},
      {1, "Emc1.#0.mcEarnCoins.keypopup.keypurchase.watchadbtnkey", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    g_->shopEarnCoins(c.gemsvalue);
    ask(*driver_, "click " + c.button);
    EXPECT_EQ(g_->StoreAdkeyClick, c.keyReward);
  }
  ask(*driver_, "click Emc1.#0.mcEarnCoins.eg");
  EXPECT_TRUE(visible("minigametitle"));
  EXPECT_TRUE(visible("Emc1.#0.mcEarnCoins")) << "the earn page stays open beneath";
  ask(*driver_, "click minigametitle.watchadbtn");
  EXPECT_FALSE(g_->StoreAdkeyClick);
}

}  // namespace
