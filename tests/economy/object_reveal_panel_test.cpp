// The special-object panel over a level that notes its answer: the opening
// by coins and booster, the confirm re-testing the balance at the press,
// close and get coins; and the record of credited silver pick-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kHolder = "Spmc1.#0";
constexpr const char* kPanel = "Spmc1.#0.specialobjectpanel";

class SpecialObjectPanelTest : public economy_test::EconomyRunTest {
 protected:
  void SetUp() override {
    EconomyRunTest::SetUp();
    level = placeFakeLevel();
  }
  std::string panel(const std::string& child) const { return std::string(kPanel) + "." + child; }
  void press(const std::string& child) { ask(*driver_, "press " + panel(child)); }
  int reveals() const { return static_cast<int>(std::count(level->asked.begin(), level->asked.end(), "specialobjectsucees")); }
  std::shared_ptr<test_support::FakeLevel> level;
};

TEST_F(SpecialObjectPanelTest, OpeningsByCoinsAndBooster) {
  struct Case {
    const char* what;
    double coins;
    bool booster;
    int frame;  // 0: closed
    int reveals;
    double coinsAfter;
  } cases[] = {
      {"4: too few", 4, false, 2, 0, 4},
      {"5: confirm", 5, false, 3, 0, 5},
      {"booster with none: revealed at once, free", 0, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level->asked.clear();
    g_->NewTotalHintCount = c.coins;
    g_->norestriction = c.booster;
    g_->REQUIRED_SPECIAL_OBJECT_COINS = 7;
    g_->deductspecialobjectCoins();
    EXPECT_EQ(g_->REQUIRED_SPECIAL_OBJECT_COINS, 5);
    EXPECT_EQ(visible(kHolder), c.frame != 0);
    if (c.frame != 0) {
      EXPECT_EQ(frameOf(kPanel), c.frame);
    }
    if (c.frame == 3) {
      EXPECT_TRUE(visible(panel("txt2")));
      EXPECT_FALSE(visible(panel("txt22")));
    }
    EXPECT_EQ(reveals(), c.reveals);
    EXPECT_EQ(g_->NewTotalHintCount, c.coinsAfter);
    rt::hide(g_->SpecialobjectContainer);
  }
}

// With exactly 5 the confirm takes them, writes the record and reveals;
// nothing goes to the level's spent tally.
TEST_F(SpecialObjectPanelTest, ConfirmAtFiveCoins) {
  g_->ssst = 1;
  g_->NewTotalHintCount = 5;
  const json spentBefore = field(*driver_, "SpentCount");
  g_->deductspecialobjectCoins();
  press("btnConfirm");
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 0);
  EXPECT_EQ(readRecord()->getNumber("NewTotalHintCount"), 0);
  EXPECT_EQ(reveals(), 1);
  EXPECT_EQ(field(*driver_, "SpentCount"), spentBefore);
}

// The confirm tests the balance at the press: fewer than 5 do nothing.
TEST_F(SpecialObjectPanelTest, AConfirmAfterTheCoinsFellDoesNothing) {
  g_->NewTotalHintCount = 5;
  g_->deductspecialobjectCoins();
  g_->NewTotalHintCount = 4;
  press("btnConfirm");
  EXPECT_TRUE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 4);
  EXPECT_EQ(reveals(), 0);
}

// Close charges and reveals nothing; get coins asks the earn page as 12 on
// its coins tab and leaves the panel open; the advert button starts its
// waiting indicator.
TEST_F(SpecialObjectPanelTest, CloseGetCoinsAndTheAdvert) {
  g_->NewTotalHintCount = 4;
  g_->deductspecialobjectCoins();
  g_->gemsvalue = 3;
  press("btnConfirm2");
  EXPECT_EQ(g_->LevelID, 12);
  EXPECT_EQ(g_->gemsvalue, 0);
  EXPECT_TRUE(visible(kHolder));
  press("btnConfirm1");
  EXPECT_TRUE(visible(panel("pros1")));
  press("btnClose");
  EXPECT_FALSE(visible(kHolder));
  EXPECT_EQ(g_->NewTotalHintCount, 4);
  EXPECT_EQ(reveals(), 0);
}

// A pick-up recorded twice is listed once, under the current level; the
// key reaches the file with the credit's refresh of the same pick-up.
TEST_F(SpecialObjectPanelTest, APickUpIsRecordedOnce) {
  g_->ssst = 3;
  g_->DeductRewardFun(9, 12);
  g_->DeductRewardFun(9, 12);
  EXPECT_EQ(g_->HpuzzNo, 12);
  EXPECT_EQ(field(*driver_, "ZSarrReward"), json::array({"3_12"}));
  g_->CalculateslCoinsSpent(1);
  ask(*driver_, "advance 1000");
  const rt::ListRef saved = readRecord()->getList("ZSarrReward");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 1u);
  EXPECT_EQ(saved->at(0).getText(), "3_12");
}

}  // namespace
