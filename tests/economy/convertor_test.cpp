// The convertor from the title's counters: which exchanges each balance
// enables, what an exchange pays and what reaches the file after the delay,
// presses and tab switches during the delay, a close during the delay and a
// press whose cost is no longer covered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound/sound_system.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

constexpr const char* kPopup = "convertpopup";

struct Balances {
  double silverCoins, silverKeys, goldCoins, goldKeys;
};

// One exchange: the button pressed, the balances before, the balances after
// the exchange.
struct ExchangeCase {
  std::string button;  // c<n> or z<n>
  Balances before;
  Balances after;
};

class ConvertorTest : public economy_test::EconomyRunTest {
 protected:
  void setBalances(const Balances& b) {
    g_->TotalsilvercoinCount = b.silverCoins;
    g_->TotalsilverkeyCount = b.silverKeys;
    g_->NewTotalHintCount = b.goldCoins;
    g_->NewTotalKeyCount = b.goldKeys;
  }
  Balances balances() const {
    return {g_->TotalsilvercoinCount, g_->TotalsilverkeyCount, g_->NewTotalHintCount, g_->NewTotalKeyCount};
  }
  Balances fileBalances() const {
    const rt::ObjectRef record = readRecord();
    auto number = [&record](const char* key) { return record->get(key).toNumber(); };
    return {number("TotalsilvercoinCount"), number("TotalsilverkeyCount"), number("NewTotalHintCount"),
            number("NewTotalKeyCount")};
  }
  // The press target of a row's button.
  static std::string pressable(const std::string& button) {
    if (button[0] == 'c') return std::string(kPopup) + "." + button;
    return std::string(kPopup) + "." + button + ".b" + button.substr(1);
  }
  // The buttons of the open tab that stand enabled (frame 1).
  std::vector<std::string> enabled() {
    std::vector<std::string> names;
    const char prefix = frameOf(kPopup) == 1 ? 'c' : 'z';
    for (int n = 1; n <= 6; ++n) {
      const std::string name = std::string(1, prefix) + std::to_string(n);
      if (frameOf(std::string(kPopup) + "." + name) == 1) names.push_back(name);
    }
    return names;
  }
  void openOn(int tab) { g_->convertorOn(tab); }
};

void expectBalances(const Balances& actual, const Balances& expected, const std::string& what) {
  EXPECT_EQ(actual.silverCoins, expected.silverCoins) << what << ": silver coins";
  EXPECT_EQ(actual.silverKeys, expected.silverKeys) << what << ": silver keys";
  EXPECT_EQ(actual.goldCoins, expected.goldCoins) << what << ": gold coins";
  EXPECT_EQ(actual.goldKeys, expected.goldKeys) << what << ": gold keys";
}

// Each row at its cost and one below: enabled exactly from the cost, and the
// exchange's gain, shown and in the file once the delay has passed.
TEST_F(ConvertorTest, EachExchangeIsEnabledFromItsCostAndPaysItsGain) {
  const std::vector<ExchangeCase> cases = {
      {"c1", {10, 0, 0, 0}, {0, 0, 1, 0}},         {"c2", {50, 0, 0, 0}, {0, 0, 5, 0}},
      {"c3", {150, 0, 0, 0}, {0, 0, 15, 0}},       {"c4", {550, 0, 0, 0}, {0, 0, 57, 0}},
      {"c5", {750, 0, 0, 0}, {0, 0, 78, 0}},       {"c6", {1000, 0, 0, 0}, {0, 0, 105, 0}},
      {"z1", {0, 10, 0, 0}, {0, 0, 0, 1}},         {"z2", {0, 20, 0, 0}, {0, 0, 0, 2}},
      {"z3", {0, 50, 0, 0}, {0, 0, 0, 5}},         {"z4", {100, 10, 0, 0}, {0, 10, 0, 2}},
      {"z5", {0, 10, 5, 0}, {0, 10, 0, 1}},        {"z6", {0, 10, 10, 0}, {0, 10, 0, 2}},
  };
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(c.button);
    const int tab = c.button[0] == 'c' ? 1 : 2;
    // One below the cost: the button stays disabled.
    Balances below = c.before;
    if (c.button == "z4") below.silverCoins -= 1;
    else if (c.button == "z5" || c.button == "z6") below.goldCoins -= 1;
    else if (tab == 1) below.silverCoins -= 1;
    else below.silverKeys -= 1;
    setBalances(below);
    openOn(tab);
    EXPECT_EQ(frameOf(kPopup), tab);
    EXPECT_EQ(frameOf(std::string(kPopup) + "." + c.button), 2);
    // At the cost: enabled; the exchange pays at once and the file follows
    // the delay.
    setBalances(c.before);
    openOn(tab);
    ASSERT_EQ(frameOf(std::string(kPopup) + "." + c.button), 1);
    ask(*driver_, "click " + pressable(c.button));
    expectBalances(balances(), c.after, "at the press");
    ask(*driver_, tab == 1 ? "advance 500" : "advance 800");
    expectBalances(fileBalances(), c.after, "in the file");
    EXPECT_EQ(frameOf(std::string(kPopup) + "." + c.button), 2) << "the cost is no longer covered";
  }
}

TEST_F(ConvertorTest, TheBalancesEnableTheirButtonsAndTheKeysTab) {
  setBalances({1000, 0, 0, 0});
  openOn(1);
  EXPECT_EQ(enabled(), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5", "c6"}));
  EXPECT_EQ(frameOf(std::string(kPopup) + ".s1"), 2);
  // 9 silver keys, 100 silver coins, opened on the keys tab by a caller.
  setBalances({100, 9, 0, 0});
  openOn(2);
  EXPECT_FALSE(visible(std::string(kPopup) + ".s2"));
  EXPECT_FALSE(visible(std::string(kPopup) + ".coinconvertvalue"));
  EXPECT_FALSE(visible(std::string(kPopup) + ".keyconvertvalue"));
  EXPECT_EQ(enabled(), (std::vector<std::string>{"z4"}));
  // The counter button of the keys tab needs 10 silver keys.
  g_->convalue = 1;
  g_->keypopup(nullptr);
  EXPECT_EQ(g_->convalue, 1);
}

// A second press within the delay pays nothing; switching tabs shows the
// other tab at once and the refresh keeps the tab convalue holds.
TEST_F(ConvertorTest, PressesAndTabSwitchesDuringTheDelay) {
  setBalances({100, 20, 0, 0});
  openOn(1);
  ask(*driver_, "click " + pressable("c1"));
  ask(*driver_, "click " + pressable("c1"));
  EXPECT_EQ(g_->TotalsilvercoinCount, 90);
  EXPECT_EQ(g_->NewTotalHintCount, 1);
  ask(*driver_, "click convertpopup.s2");
  EXPECT_EQ(frameOf(kPopup), 2);
  EXPECT_EQ(enabled(), (std::vector<std::string>{"z1", "z2"}));
  ask(*driver_, "advance 500");
  EXPECT_EQ(frameOf(kPopup), 2);
  EXPECT_EQ(g_->convalue, 2);
  EXPECT_EQ(fileBalances().silverCoins, 90);
  // The coins tab button on the coins tab only clicks.
  ask(*driver_, "click convertpopup.s1");
  EXPECT_EQ(frameOf(kPopup), 1);
  const auto before = shell::Environment::current().sound->records().size();
  ask(*driver_, "click convertpopup.s1");
  EXPECT_EQ(frameOf(kPopup), 1);
  EXPECT_GT(shell::Environment::current().sound->records().size(), before);
}

// Closed during the delay, the pop-up stays closed; the balances still reach
// the file and the counters.
TEST_F(ConvertorTest, AClosedConvertorStaysClosedAfterTheDelay) {
  setBalances({10, 0, 3, 0});
  openOn(1);
  ask(*driver_, "click " + pressable("c1"));
  ask(*driver_, "click convertpopup.buut");
  ask(*driver_, "advance 500");
  EXPECT_FALSE(visible(kPopup));
  expectBalances(fileBalances(), {0, 0, 4, 0}, "in the file");
  EXPECT_EQ(get("coins_mc.txtCoins")["text"], "4");
}

// A cost that is no longer covered at the press (spent elsewhere since the
// refresh) takes nothing and refreshes the tab.
TEST_F(ConvertorTest, AnUncoveredPressTakesNothing) {
  setBalances({50, 0, 0, 0});
  openOn(1);
  g_->TotalsilvercoinCount = 40;
  ask(*driver_, "click " + pressable("c2"));
  expectBalances(balances(), {40, 0, 0, 0}, "after the press");
  EXPECT_EQ(enabled(), (std::vector<std::string>{"c1"}));
}

}  // namespace
