// The wallet: the start balances, the grants with their counting, the
// deduction of video credits, the coin-to-credit exchange and the credits
// of silver pick-ups, each checked in memory and in the file right after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy/economy_part.h"
#include "shell/game_shell.h"
#include "tests/economy/economy_run.h"

namespace {

using G = shell::GameShell;

class WalletTest : public economy_test::EconomyRunTest {
 protected:
  // A record key as a number; a counter never set is not in the file yet
  // and reads back as its start, 0.
  double saved(const rt::ObjectRef& record, const std::string& key) {
    const rt::Value v = record->get(key);
    if (v.isNumeric()) return v.toNumber();
    EXPECT_TRUE(v.isUndefined()) << key;
    return 0;
  }
  bool savedFlag(const rt::ObjectRef& record, const std::string& key) {
    return record->getBool(key).value_or(false);
  }
};

// The balances of a new player, each under its own key.
TEST_F(WalletTest, ANewRecordHoldsTheStartBalances) {
  const rt::ObjectRef record = readRecord();
  const std::pair<const char*, double> balances[] = {
      {"NewTotalHintCount", 50}, {"TotalHintCount", 50},     {"NewTotalKeyCount", 0}, {"TotalsilvercoinCount", 1},
      {"TotalsilverkeyCount", 0}, {"NewTotalSkipCount", 1}, {"TotalGemCount", 1},     {"tcoin", 40}};
  for (const auto& [key, value] : balances) EXPECT_EQ(saved(record, key), value) << key;
}

// Each grant against the balances, the counters and the file decoded right
// after it returns.
TEST_F(WalletTest, GrantsChangeTheBalanceCountAndWrite) {
  struct Case {
    const char* what;
    std::function<void(G&)> before;
    std::function<void(G&)> grant;
    std::vector<std::pair<const char*, double>> numbers;  // fields and keys after
    std::vector<std::pair<const char*, bool>> flags;
  } cases[] = {
      {"gold coins", {}, [](G& g) { g.funBuyCoinHint1(10); },
       {{"NewTotalHintCount", 60}, {"TotalHintCount", 60}, {"coinpurchase", 1}}, {{"AchievementSuccess7", false}}},
      {"the fifth counted coin grant", [](G& g) { g.coinpurchase = 4; }, [](G& g) { g.funBuyCoinHint1(1); },
       {{"NewTotalHintCount", 51}, {"coinpurchase", 5}}, {{"AchievementSuccess7", true}, {"Achievementexm", true}}},
      {"a coin grant of 0", {}, [](G& g) { g.funBuyCoinHint1(0); }, {{"NewTotalHintCount", 50}, {"coinpurchase", 1}},
       {}},
      {"a negative coin grant", {}, [](G& g) { g.funBuyCoinHint1(-5); },
       {{"NewTotalHintCount", 45}, {"coinpurchase", 1}}, {}},
      {"the first key grant", {}, [](G& g) { g.KeyGet1(1); }, {{"NewTotalKeyCount", 1}, {"keypurchase", 1}},
       {{"AchievementSuccess6", true}, {"Achievementexm", true}}},
      {"a VIP key grant", [](G& g) { g.vippurchase = true; }, [](G& g) { g.KeyGet1(5); },
       {{"NewTotalKeyCount", 5}, {"keypurchase", 0}}, {{"AchievementSuccess6", false}}},
      {"VIP coins then keys: the keys count", [](G& g) { g.vippurchase = true; },
       [](G& g) {
         g.HintGet1(275);
         g.KeyGet1(5);
       },
       {{"NewTotalHintCount", 325}, {"coinpurchase", 0}, {"NewTotalKeyCount", 5}, {"keypurchase", 1}},
       {{"AchievementSuccess6", true}}},
      {"unlimited hints", [](G& g) { g.Infinityhint = true; }, [](G& g) { g.HintGet1(20); },
       {{"NewTotalHintCount", 50}, {"coinpurchase", 0}}, {}},
      {"energy", {}, [](G& g) { g.EnergyGet1(4); }, {{"TotalGemCount", 5}}, {}},
      {"video credits", {}, [](G& g) { g.VideoGet1(9); }, {{"TotalGemCount", 10}}, {}},
      {"skip tickets", {}, [](G& g) { g.SkipGet1(9); }, {{"NewTotalSkipCount", 10}}, {}},
      {"the special offer", {}, [](G& g) { g.BuyCoinsSpecial3(); }, {{"NewTotalHintCount", 270}, {"coinpurchase", 0}},
       {{"specialOfferCome1", true}}},
      {"adverts off", {}, [](G& g) { g.VeskOffer(); }, {}, {{"adsFreed", true}}},
      {"video credits taken", {}, [](G& g) { g.funDetCoinHInt1(1); }, {{"TotalGemCount", 0}}, {}},
      {"video credits not covered", {}, [](G& g) { g.funDetCoinHInt1(2); }, {{"TotalGemCount", 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartWith({});
    if (c.before) c.before(*g_);
    c.grant(*g_);
    EXPECT_FALSE(g_->vippurchase);
    const rt::ObjectRef record = readRecord();
    for (const auto& [name, value] : c.numbers) {
      EXPECT_EQ(field(*driver_, name).get<double>(), value) << name;
      EXPECT_EQ(saved(record, name), value) << name;
    }
    for (const auto& [name, value] : c.flags) EXPECT_EQ(savedFlag(record, name), value) << name;
  }
}

// A grant while a level is in play shows the new balance in the HUD.
TEST_F(WalletTest, AGrantInPlayShowsInTheHud) {
  placeLevelInPlay();
  g_->funBuyCoinHint1(25);
  EXPECT_EQ(get(hud("hcount.tCoin_txt"))["text"], "75");
  g_->SkipGet1(4);
  EXPECT_EQ(get(hud("scount.tCoin_txt"))["text"], "5");
}

// The exchange: each tier's credits after its animation, with the shell's
// input off in between; an amount outside the tiers does nothing but the
// click; an exchange the coins no longer cover is refused at its end with
// input back on.
TEST_F(WalletTest, TheExchangePaysItsTierAfterItsAnimation) {
  struct Case {
    std::int32_t coins, credits;
  } tiers[] = {{50, 50}, {100, 110}, {150, 165}, {250, 300}, {500, 650}, {2500, 3375}};
  for (const Case& c : tiers) {
    SCOPED_TRACE(c.coins);
    g_->NewTotalHintCount = 3000;
    g_->TotalGemCount = 0;
    g_->valueset = c.coins;
    rt::Event press(rt::events::press);
    g_->onclikcYesCoin(press);
    EXPECT_EQ(g_->valueset1, c.credits);
    EXPECT_FALSE(g_->mouseChildren());
    EXPECT_EQ(g_->NewTotalHintCount, 3000);
    ask(*driver_, "advance 1000");
    EXPECT_TRUE(g_->mouseChildren());
    EXPECT_EQ(g_->NewTotalHintCount, 3000 - c.coins);
    EXPECT_EQ(g_->TotalGemCount, c.credits);
    EXPECT_EQ(saved(readRecord(), "TotalGemCount"), c.credits);
  }

  g_->valueset = 70;
  g_->valueset1 = 7;
  rt::Event press(rt::events::press);
  g_->onclikcYesCoin(press);
  EXPECT_EQ(g_->valueset1, 7);
  EXPECT_TRUE(g_->mouseChildren());

  g_->NewTotalHintCount = 120;
  g_->TotalGemCount = 0;
  g_->valueset = 100;
  g_->onclikcYesCoin(press);
  g_->NewTotalHintCount = 40;  // spent while the animation ran
  ask(*driver_, "advance 1000");
  EXPECT_TRUE(g_->mouseChildren());
  EXPECT_EQ(g_->NewTotalHintCount, 40);
  EXPECT_EQ(g_->TotalGemCount, 0);
}

// Silver pick-ups: the level's slot, the balance and the all-time count at
// once; the achievements at 100, 500 and 1000 (several at once); the file
// gets them at the refresh 1000 ms after each pick-up.
TEST_F(WalletTest, SilverPickUpsCountAndReachTheFileAtTheRefresh) {
  placeLevelInPlay();
  g_->CalculateslCoinsSpent(60);
  EXPECT_FALSE(g_->AchievementSuccess[8]);
  g_->CalculateslCoinsSpent(40);
  EXPECT_TRUE(g_->AchievementSuccess[8]);
  EXPECT_TRUE(g_->Achievementexm);
  EXPECT_EQ(g_->Silvercoincollectcount->at(1).toInt(), 100);
  EXPECT_EQ(g_->TotalsilvercoinCount, 101);
  EXPECT_EQ(saved(readRecord(), "TotalsilvercoinCount"), 1);
  ask(*driver_, "advance 999");
  EXPECT_EQ(saved(readRecord(), "TotalsilvercoinCount"), 1);
  ask(*driver_, "advance 1");
  const rt::ObjectRef record = readRecord();
  EXPECT_EQ(saved(record, "TotalsilvercoinCount"), 101);
  EXPECT_EQ(record->getList("Silvercoincollectcount")->at(1).toInt(), 100);
  EXPECT_EQ(saved(record, "AchievementSilverCoinCount"), 100);
  EXPECT_TRUE(savedFlag(record, "AchievementSuccess8"));
  EXPECT_EQ(get(hud("slivercount.silverc_txt"))["text"], "101");

  g_->CalculateslCoinsSpent(480);
  EXPECT_TRUE(g_->AchievementSuccess[9]);
  EXPECT_FALSE(g_->AchievementSuccess[10]);
  g_->CalculateslCoinsSpent(520);
  EXPECT_TRUE(g_->AchievementSuccess[10]);
  g_->AchievementSilverCoinCount = 0;
  g_->AchievementSuccess[8] = g_->AchievementSuccess[9] = g_->AchievementSuccess[10] = false;
  g_->CalculateslCoinsSpent(1000);
  EXPECT_TRUE(g_->AchievementSuccess[8] && g_->AchievementSuccess[9] && g_->AchievementSuccess[10]);

  g_->CalculateslkeySpent(3);
  EXPECT_EQ(g_->Silverkeycollectcount->at(1).toInt(), 3);
  EXPECT_EQ(g_->TotalsilverkeyCount, 3);
  EXPECT_EQ(g_->AchievementSilverKeyCount, 3);
  ask(*driver_, "advance 1000");
  EXPECT_EQ(saved(readRecord(), "TotalsilverkeyCount"), 3);
  EXPECT_EQ(get(hud("sliverkcount.silverk_txt"))["text"], "3");
}

}  // namespace
