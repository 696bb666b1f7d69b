// The menu screens' currency-counter buttons: the convertor's two tabs and
// the earn-coins page as a shop; the mini-game page; the earn entries that
// level content calls.
#include "economy/economy_part.h"
#include "level/level_container.h"
#include "menus/menus_part.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

constexpr double kKeysTabFromSilverKeys = 10;
constexpr int kCoinsTab = 1;
constexpr int kKeysTab = 2;
// The numbers for shopEarnCoins are not those for convertorOn: the keys tab is 2 there, while the
// keys request here is 1. The two sets must not be exchanged.
constexpr int kSecondTabRequest = 2;
constexpr int kKeysTabRequest = 1;

}  // namespace

void MenusPart::coinpopup(rt::Event*) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.convertorOn(kCoinsTab);
}

void MenusPart::keypopup(rt::Event*) {
  shell::GameShell& g = shell();
  g.ClickSound();
  // The click sounds either way, but the tab opens only from 10 silver keys: with 9 the press
  // gives the sound and nothing more.
  if (g.TotalsilverkeyCount >= kKeysTabFromSilverKeys) g.convertorOn(kKeysTab);
}

void MenusPart::onEarnFun2(rt::Event&) {
  shell::GameShell& g = shell();
  g.panelSoundFun();
  g.shopEarnCoins(0);
}

// Like onEarnFun22 and onEarnFun33, opens the shop first and then makes one panel call; the three
// differ in the request passed and in that call.
void MenusPart::onEarnFun24(rt::Event&) {
  shell::GameShell& g = shell();
  g.panelSoundFun();
  g.shopEarnCoins(economy::EconomyPart::kTabAsItIs);
  g.visiblekeypanell();
}

void MenusPart::onEarnFun22(rt::Event&) {
  shell::GameShell& g = shell();
  g.panelSoundFun();
  g.shopEarnCoins(kSecondTabRequest);
  g.visibleenergypanel();
}

void MenusPart::onEarnFun33(rt::Event&) {
  shell::GameShell& g = shell();
  g.panelSoundFun();
  g.shopEarnCoins(kKeysTabRequest);
  g.visibleskippanell();
}

void MenusPart::sswd(rt::Event&) {
  shell::GameShell& g = shell();
  g.minigameselectionpage();
  g.funminigame();
}

// These three entries do the same thing, and unlike onEarnFun2 they play no panel sound.
void MenusPart::coinPanel() { shell().shopEarnCoins(0); }
void MenusPart::GcoinPanel() { shell().shopEarnCoins(0); }
void MenusPart::EcoinPanel() { shell().shopEarnCoins(0); }

void MenusPart::adsFun() {
  shell::GameShell& g = shell();
  if (level::LevelContainer* level = level::runningLevel(g)) {
    // The spinner is optional: outside a running level, or without this part, the ad is still
    // requested.
    if (auto spinner = rt::pathAs<rt::MovieClip>(level->mcGamePlayUI, "hintpanel.pros1")) {
      spinner->setVisible(true);
      spinner->gotoAndPlay(2);
    }
  }
  g.displayIncentivizedAd();
}

}  // namespace menus
