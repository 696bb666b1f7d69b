// The wallet's grants and deductions, the coin-to-credit exchange and the
// credits of silver pick-ups.
#include <array>
#include <string>
#include <utility>

#include "economy/economy_part.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

// From this frame of the start-up walk on ("preloader") a grant re-offers
// the help that asked for it.
constexpr int kReofferFrame = 8;
// How long after a silver pick-up the counters are refreshed and written.
constexpr double kSilverRefreshMs = 1000;
// The length of the exchange animation that ends in onendFun.
constexpr double kExchangeAnimationMs = 1000;
// The fifth counted gold-coin grant earns achievement 7, the first counted
// key grant achievement 6.
constexpr std::int32_t kCoinGrantsForAchievement = 5;
constexpr std::int32_t kKeyGrantsForAchievement = 1;

// The exchange's tiers: gold coins to video credits.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 6> kExchangeTiers = {{
    {50, 50}, {100, 110}, {150, 165}, {250, 300}, {500, 650}, {2500, 3375}}};

// Achievements of silver coins picked up over all levels.
struct SilverAchievement {
  std::int32_t threshold;
  int achievement;
};
constexpr SilverAchievement kSilverAchievements[] = {{100, 8}, {500, 9}, {1000, 10}};

rt::EventLoop& loop() { return *shell::Environment::current().loop; }

// Adds k to the level's slot of a per-level tally (slot 0 is the empty
// text; a missing or non-numeric slot counts as 0).
void addToSlot(rt::ListRef& tally, std::int32_t level, std::int32_t k) {
  if (level < 1) {
    rt::log::warn("a silver pick-up outside a level (" + std::to_string(level) + ") is counted in no level");
    return;
  }
  if (!tally) tally = rt::makeList({rt::Value("")});
  const auto slot = static_cast<std::size_t>(level);
  if (tally->size() <= slot) tally->resize(slot + 1);
  const rt::Value was = tally->at(slot);
  tally->set(slot, rt::Value((was.isNumeric() ? was.toInt() : 0) + k));
}

}  // namespace

// ---- grants ----

namespace {

enum class Counted { None, Coins, Keys };

template <Key K>
void standardGrant(shell::GameShell& g, double& balance, double n, Counted counted) {
  // 1.
  balance += n;
  g.keep<K>();
  // 2.
  if (g.levelLoaded() && g.currentFrame() >= kReofferFrame) g.checkYouHaveEnoughCoins();
  // The counting comes before the writes, so that its keys are in the file
  // with the grant.
  if (counted != Counted::None) {
    if (!g.vippurchase) {
      if (counted == Counted::Coins) {
        g.coinpurchase += 1;
        g.keep<Key::coinpurchase>();
      } else {
        g.keypurchase += 1;
        g.keep<Key::keypurchase>();
      }
    }
    if (counted == Counted::Coins && g.coinpurchase >= kCoinGrantsForAchievement && !g.AchievementSuccess[7]) {
      g.AchievementSuccess[7] = true;
      g.keep(shell::saved::Family::AchievementSuccess, 7);
      g.Achievementexm = true;
      g.keep<Key::Achievementexm>();
    }
    if (counted == Counted::Keys && g.keypurchase >= kKeyGrantsForAchievement && !g.AchievementSuccess[6]) {
      g.AchievementSuccess[6] = true;
      g.keep(shell::saved::Family::AchievementSuccess, 6);
      g.Achievementexm = true;
      g.keep<Key::Achievementexm>();
    }
    g.vippurchase = false;
  }
  // 3. to 5.
  g.updateCoins();
  g.CheckNetBeforeSave();
  g.MainStorage();
}

}  // namespace

void EconomyPart::funBuyCoinHint1(double n) {
  standardGrant<Key::NewTotalHintCount>(shell(), shell().NewTotalHintCount, n, Counted::Coins);
}
void EconomyPart::KeyGet1(double n) {
  standardGrant<Key::NewTotalKeyCount>(shell(), shell().NewTotalKeyCount, n, Counted::Keys);
}
void EconomyPart::EnergyGet1(double n) {
  standardGrant<Key::TotalGemCount>(shell(), shell().TotalGemCount, n, Counted::None);
}
void EconomyPart::VideoGet1(double n) {
  standardGrant<Key::TotalGemCount>(shell(), shell().TotalGemCount, n, Counted::None);
}
void EconomyPart::SkipGet1(double n) {
  standardGrant<Key::NewTotalSkipCount>(shell(), shell().NewTotalSkipCount, n, Counted::None);
}

void EconomyPart::HintGet1(double n) {
  if (!shell().Infinityhint) funBuyCoinHint1(n);
}

void EconomyPart::BuyCoinsSpecial3() {
  shell::GameShell& g = shell();
  g.NewTotalHintCount += 220;
  g.keep<Key::NewTotalHintCount>();
  g.specialOfferCome1 = true;
  g.keep<Key::specialOfferCome1>();
  g.MainStorage();
  g.updateCoins();
}

void EconomyPart::VeskOffer() {
  shell::GameShell& g = shell();
  g.adsFreed = true;
  g.keep<Key::adsFreed>();
  g.MainStorage();
}

void EconomyPart::funDetCoinHInt1(double n) {
  shell::GameShell& g = shell();
  if (n > g.TotalGemCount) {
    rt::log::warn("a charge of " + std::to_string(n) + " video credits is refused: the balance is " +
                  std::to_string(g.TotalGemCount));
    return;
  }
  g.TotalGemCount -= n;
  g.keep<Key::TotalGemCount>();
  g.MainStorage();
  g.updateCoins();
}

// ---- the exchange ----

std::int32_t EconomyPart::exchangeCredits(std::int32_t coins) {
  for (const auto& [gold, credits] : kExchangeTiers)
    if (gold == coins) return credits;
  return 0;
}

void EconomyPart::onclikcYesCoin(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  const std::int32_t credits = exchangeCredits(valueset);
  if (credits == 0) return;
  g.Playsound("coin");
  g.setMouseChildren(false);
  valueset1 = credits;
  // The exchange animation: it always ends, and its end pays.
  loop().setTimeout(g.owner(loop()), kExchangeAnimationMs, [this] { onendFun(); });
}

void EconomyPart::onclikcNoCoin(rt::Event&) { shell().ClickSound(); }

void EconomyPart::onendFun() {
  shell::GameShell& g = shell();
  g.setMouseChildren(true);
  if (valueset > g.NewTotalHintCount) {
    rt::log::warn("an exchange of " + std::to_string(valueset) + " gold coins is refused: the balance is " +
                  std::to_string(g.NewTotalHintCount));
    return;
  }
  g.NewTotalHintCount -= valueset;
  g.TotalGemCount += valueset1;
  g.keep<Key::NewTotalHintCount>();
  g.keep<Key::TotalGemCount>();
  g.updateCoins();
}

void EconomyPart::convertsoundgems() { shell().Playsound("coinconvertsound"); }

// ---- silver pick-ups ----

void EconomyPart::CalculateslCoinsSpent(std::int32_t k) {
  shell::GameShell& g = shell();
  addToSlot(g.Silvercoincollectcount, g.ssst, k);
  g.TotalsilvercoinCount += k;
  g.AchievementSilverCoinCount += k;
  g.keep<Key::Silvercoincollectcount>();
  g.keep<Key::TotalsilvercoinCount>();
  g.keep<Key::AchievementSilverCoinCount>();
  for (const SilverAchievement& a : kSilverAchievements) {
    if (g.AchievementSilverCoinCount < a.threshold || g.AchievementSuccess[a.achievement]) continue;
    g.AchievementSuccess[a.achievement] = true;
    g.keep(shell::saved::Family::AchievementSuccess, a.achievement);
    g.Achievementexm = true;
    g.keep<Key::Achievementexm>();
  }
  loop().setTimeout(g.owner(loop()), kSilverRefreshMs, [this] { updateCoins(); });
}

void EconomyPart::CalculateslkeySpent(std::int32_t k) {
  shell::GameShell& g = shell();
  addToSlot(g.Silverkeycollectcount, g.ssst, k);
  g.TotalsilverkeyCount += k;
  g.AchievementSilverKeyCount += k;
  g.keep<Key::Silverkeycollectcount>();
  g.keep<Key::TotalsilverkeyCount>();
  g.keep<Key::AchievementSilverKeyCount>();
  loop().setTimeout(g.owner(loop()), kSilverRefreshMs, [this] { updateCoins(); });
}

// ---- the earn page's hooks ----

void EconomyPart::addEarnCoinPanel() {
  rt::DisplayObject* inner = rt::partOf(mcEarnCoins, "mcEarnCoins").get();
  if (!inner) return;
  shell::GameShell& g = shell();
  inner->addEventListener(rt::events::press, g.handler(&EconomyPart::earnCoinsActivity));
  inner->addEventListener(rt::events::press, g.handler(&EconomyPart::earnCoinsActivity2));
}

void EconomyPart::earnCoinsActivity2(rt::Event&) { clickFinG = false; }

}  // namespace economy
