// The mini-game page's lives and rewards: the 24-hour lives countdown on the
// virtual clock (its text, the refill, the keys), the lives a game spends or
// a purchase sets, and the reward panel with the multiplier, its claim and
// game 2's retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/game_shell.h"
#include "shell/saved_keys.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr double kHour = 3600000;
constexpr const char* kLivesBox = "minigamelivespanel.timebox";
constexpr const char* kReward = "minigamereward";

class MiniGamePageTest : public economy_test::EconomyRunTest {
 protected:
  double now() { return driver_->application()->loop().epochMs(); }
  std::string countdown() {
    auto text = [this](const char* part) { return get(std::string(kLivesBox) + "." + part)["text"].get<std::string>(); };
    return text("hrtxt") + ":" + text("mintxt") + ":" + text("sectxt");
  }
  std::string livesLabel(int game) {
    return get("minigametitle.GameSelect.v" + std::to_string(game) + ".livestext")["text"];
  }
  // A game reports a win of `coins`.
  void win(double coins) {
    g_->newminigamerewardcount = coins;
    g_->minigamerewardpanel();
  }
  void claim() {
    ask(*driver_, "click minigamereward.claim");
    ask(*driver_, "advance 3000");
  }
};

// A countdown stamped at now - elapsed, started as a start-up with 0 lives
// starts it: the text after its first tick, or the refill at once.
TEST_F(MiniGamePageTest, TheLivesCountdownOverTheElapsedDay) {
  struct Case {
    std::string name;
    double elapsed;
    bool refilledAtOnce;
    std::string afterFirstTick;  // "" when refilled
  };
  const std::vector<Case> cases = {
      {"10 h", 10 * kHour, false, "13:59:58"},
      {"23 h 59 m 59 s", 24 * kHour - 1000, false, ""},
      {"24 h", 24 * kHour, true, ""},
      {"30 h", 30 * kHour, true, ""},
      {"a clock set back", -kHour, false, "24:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartWith({{"currentLives", rt::Value(std::int32_t{5})}});
    g_->currentLives = 0;
    g_->livesvalue = true;
    g_->livesentry = now() - c.elapsed;
    g_->keep<shell::saved::Key::livesvalue>();
    g_->livesTimeHandler();
    EXPECT_EQ(g_->currentLives, c.refilledAtOnce ? 10 : 0);
    ask(*driver_, "advance 1500");  // the start 500 ms later, the first tick
    if (c.afterFirstTick.empty()) {
      EXPECT_EQ(g_->currentLives, 10) << "refilled";
      EXPECT_FALSE(g_->livesvalue) << "the countdown ended";
      EXPECT_EQ(g_->liveshrstime, 0);
      EXPECT_EQ(livesLabel(1), "10");
      EXPECT_FALSE(visible(kLivesBox));
    } else {
      EXPECT_EQ(g_->currentLives, 0);
      EXPECT_TRUE(visible(kLivesBox));
      EXPECT_EQ(countdown(), c.afterFirstTick);
    }
    // The keys reach the file with the next save.
    g_->MainStorage();
    const rt::ObjectRef record = readRecord();
    EXPECT_EQ(record->get("liveshrstime").toNumber(), g_->liveshrstime);
    EXPECT_EQ(record->get("livesvalue").toBoolean(), g_->livesvalue);
    if (c.refilledAtOnce || c.afterFirstTick.empty()) {
      EXPECT_EQ(record->get("currentLives").toNumber(), 10);
    }
  }
}

// After a refill the next lives to run out start a new 24-hour countdown.
TEST_F(MiniGamePageTest, ARefillThenNoLivesAgainStartsANewCountdown) {
  g_->currentLives = 0;
  g_->livesvalue = true;
  g_->livesentry = now() - 30 * kHour;
  g_->livesTimeHandler();
  ASSERT_EQ(g_->currentLives, 10);
  ask(*driver_, "advance 3600000");
  g_->currentLives = 0;
  g_->livesTimeHandler();  // as the next start-up with 0 lives
  EXPECT_EQ(g_->livesentry, now());
  ask(*driver_, "advance 1500");
  EXPECT_EQ(g_->currentLives, 0);
  EXPECT_EQ(countdown(), "23:59:58");
}

// A countdown under way counts down each second and refills at 24 hours.
TEST_F(MiniGamePageTest, TheCountdownRefillsAtADay) {
  g_->currentLives = 0;
  g_->livesvalue = true;
  g_->livesentry = now() - (24 * kHour - 5000);
  g_->livesTimeHandler();
  ask(*driver_, "advance 1500");
  EXPECT_EQ(countdown(), "00:00:03");
  ask(*driver_, "advance 1000");
  EXPECT_EQ(countdown(), "00:00:02");
  ask(*driver_, "advance 3000");
  EXPECT_EQ(g_->currentLives, 10);
}

TEST_F(MiniGamePageTest, LivesSpentStopAtNoneAndAPurchaseSetsThem) {
  g_->currentLives = 1;
  g_->minigamelivesreduce();
  g_->minigamelivesreduce();
  EXPECT_EQ(g_->currentLives, 0);
  g_->livesadddafterpurchase(20);
  for (int game = 1; game <= 4; ++game) EXPECT_EQ(livesLabel(game), "20");
  g_->livesadddafterpurchase(3);
  EXPECT_EQ(g_->currentLives, 3);
}

TEST_F(MiniGamePageTest, TheRewardTimesTheMultiplierIsPaidOnce) {
  struct Case {
    bool x3;
    double paid;
  };
  for (const Case& c : std::vector<Case>{{false, 30}, {true, 90}}) {
    SCOPED_TRACE(c.paid);
    g_->rewards3X = c.x3;
    g_->TotalsilvercoinCount = 0;
    win(30);
    win(30);  // shown again before the claim: multiplied once
    EXPECT_TRUE(visible(kReward));
    EXPECT_EQ(get("minigamereward.scoin.txt")["text"], "30") << "the coins won";
    EXPECT_EQ(visible("minigamereward.scoin.txt1"), c.x3);
    if (c.x3) {
      EXPECT_EQ(get("minigamereward.scoin.txt1")["text"], "90");
    }
    EXPECT_FALSE(visible("minigamereward.retry11"));
    claim();
    EXPECT_EQ(g_->TotalsilvercoinCount, c.paid);
    EXPECT_EQ(readRecord()->get("TotalsilvercoinCount").toNumber(), c.paid);
    EXPECT_EQ(g_->newminigamerewardcount, 0);
    EXPECT_FALSE(visible(kReward));
  }
}

TEST_F(MiniGamePageTest, GameTwosRetryDropsTheCoinsAndTheNextRewardIsPaid) {
  g_->rewards3X = true;
  g_->ffft = 2;
  g_->TotalsilvercoinCount = 0;
  win(30);
  ASSERT_TRUE(visible("minigamereward.retry11"));
  ask(*driver_, "click minigamereward.retry11");
  ask(*driver_, "advance 1000");
  EXPECT_EQ(g_->TotalsilvercoinCount, 0);
  EXPECT_EQ(g_->newminigamerewardcount, 0);
  EXPECT_FALSE(visible(kReward));
  win(10);
  claim();
  EXPECT_EQ(g_->TotalsilvercoinCount, 30);
}

TEST_F(MiniGamePageTest, NoRewardPanelWhilePausedOrWithNothingWon) {
  g_->minigamepausevar = true;
  win(30);
  EXPECT_FALSE(visible(kReward));
  g_->minigamepausevar = false;
  win(0);
  EXPECT_FALSE(visible(kReward));
}

}  // namespace

namespace {

// Home with no level: the menu screen the player came from, with the earn
// page open.
TEST_F(MiniGamePageTest, HomeWithoutALevelGoesBackToTheMenuScreenWithTheEarnPage) {
  struct Case {
    std::int32_t earncoinvalue;
    std::string screen;
  };
  for (const Case& c : std::vector<Case>{{2, "selectionLevel"}, {1, "Title"}}) {
    SCOPED_TRACE(c.screen);
    g_->minigameselectionpage();
    g_->earncoinvalue = c.earncoinvalue;
    ask(*driver_, "click minigametitle.home2");
    ask(*driver_, "advance 500");
    EXPECT_EQ(g_->currentLabel(), c.screen);
    EXPECT_FALSE(visible("minigametitle"));
    EXPECT_TRUE(visible("Emc1.#0.mcEarnCoins"));
    ask(*driver_, "click Emc1.#0.mcEarnCoins.btnClose");
  }
}

// With a level loaded on the game page: home shows the level again; a game
// starts beneath the hidden level, which stays loaded.
TEST_F(MiniGamePageTest, WithALevelLoadedHomeShowsItAgainAndAGameStartsBeneathIt) {
  placeLevelInPlay();
  ASSERT_EQ(g_->currentLabel(), "game page");
  g_->minigameselectionpage();
  ask(*driver_, "click minigametitle.home2");
  EXPECT_TRUE(visible("MC1"));
  EXPECT_FALSE(visible("minigametitle"));
  EXPECT_EQ(g_->currentLabel(), "game page");

  g_->minigameselectionpage();
  ask(*driver_, "click minigametitle.GameSelect.g5");
  EXPECT_FALSE(visible("MC1"));
  EXPECT_FALSE(visible("minigametitle"));
  EXPECT_TRUE(g_->isMiniGameSelect);
  EXPECT_EQ(g_->currentLabel(), "game page");
  EXPECT_EQ(field(*driver_, "strUrl3"), "HC_5.movie");
}

}  // namespace
