// The title screen's smaller controls: the credits roll and its hold, the
// maker's page, sharing, the level button, the offer icon, the update badge
// and the news buttons; the start of chapter 2's last level; the VIP packs.
#include <string>

#include "economy/economy_part.h"
#include "level_road/level_road_part.h"
#include "level_road/unlock_lists.h"
#include "menus/menus_part.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/services/share.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;

constexpr std::int32_t kNewsFromCompletedLevels = 3;
constexpr const char* kShareText = "Download now";
constexpr double kPack1Coins = 600, kBonusCoins = 50, kPack3Coins = 275, kPack3Keys = 5;

std::shared_ptr<rt::MovieClip> creditsOf(shell::GameShell& g) { return rt::pathAs<rt::MovieClip>(&g, "creditpage"); }

}  // namespace

// ---- the credits roll ----

void MenusPart::credit_btnFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  if (const auto roll = creditsOf(g)) {
    roll->setVisible(true);
    roll->gotoAndPlay(2);
  }
}

void MenusPart::hold_btnFun(rt::Event&) {
  if (const auto roll = creditsOf(shell())) roll->stop();
}

void MenusPart::hold_btnFun11(rt::Event&) {
  if (const auto roll = creditsOf(shell())) roll->play();
}

void MenusPart::PlayClapSound() { shell().Playsound("clapping"); }

// ---- the maker's page and sharing ----

void MenusPart::promotionFun(rt::Event&) {
  shell().ClickSound();
  offerLink(shell::Environment::current().settings->developerPage());
}

void MenusPart::shareGameFun(rt::Event&) {
  shell().ClickSound();
  plat::ShareSheet& sheet = shell::Environment::current().services->share();
  if (!sheet.isAvailable()) return;
  plat::ShareContent content;
  content.text = kShareText;
  content.url = shell::Environment::current().settings->storePage();
  sheet.share(content);
}

// ---- the title's icons and buttons ----

void MenusPart::splpurchasefun() {
  shell::GameShell& g = shell();
  spwheelshow();
  const auto icon = rt::partOf(&g, "upicon");
  rt::show(icon, true);
  if (icon) icon->addEventListener(rt::events::click, g.handler(&MenusPart::upiconclk));
  rt::stopAt(rt::partOf(icon, "txt"), g.Language);
}

void MenusPart::upiconclk(rt::Event&) {
  shell::GameShell& g = shell();
  g.ClickSound();
  g.earnCoins(0);
}

void MenusPart::newssss() {
  shell::GameShell& g = shell();
  const bool enough = g.LearderValue >= kNewsFromCompletedLevels;
  // 1. to 3.
  const auto badge = rt::partOf(&g, "exm");
  const bool due = enough && settingsBadgeShows();
  rt::show(badge, due);
  if (!due) rt::stopAt(badge, 1);
  // 4.
  rt::show(rt::partOf(&g, "newsbtn"), enough);
  rt::show(rt::partOf(&g, "newsbutton"), enough);
}

void MenusPart::levelbtnFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.soundStop();
  g.ClickSound();
  g.gotoAndStop(std::string("selectionLevel"));
}

// No frame of the main movie carries "profilepanel" as a screen of its own:
// the screen stays as it is.
void MenusPart::visibleProfile199() {}

void MenusPart::onclickstartFun(rt::Event&) {
  shell::GameShell& g = shell();
  // Only a level that is open is started.
  if (!level_road::listed(g.LevelOpenedArr, g.lastEntryNo1)) {
    rt::log::warn("level " + std::to_string(g.lastEntryNo1) + " is not open; it is not started");
    return;
  }
  g.soundStop();
  g.ClickSound();
  g.ssst = g.lastEntryNo1;
  g.keep<Key::ssst>();
  g.languagesheetlevelno = g.ssst;
  g.loadCSV(g.ssst);
  g.MainStorage();
  g.gotoAndStop(std::string("game page"));
}

// ---- the VIP packs ----

void MenusPart::VipPackSuccess() {
  shell::GameShell& g = shell();
  g.vipsuccess = true;
  g.keep<Key::vipsuccess>();
  g.AdsFreeFin();
  g.RandomSuccess();
  BuyVip();
  g.vipsuccess1 = true;
  g.keep<Key::vipsuccess1>();
}

void MenusPart::VipPackSuccess1() {
  shell::GameShell& g = shell();
  g.vipsuccess1 = true;
  g.keep<Key::vipsuccess1>();
  BuyVip1();
}

void MenusPart::VipPackSuccess2() {
  shell::GameShell& g = shell();
  g.vipsuccess2 = true;
  g.keep<Key::vipsuccess2>();
  g.vipsuccess1 = true;
  g.keep<Key::vipsuccess1>();
  BuyVip2();
}

void MenusPart::BuyVip() {
  vippurchase = true;
  shell().HintGet1(kPack1Coins);
}

void MenusPart::BuyVip1() {
  vippurchase = true;
  shell().HintGet1(kBonusCoins);
}

void MenusPart::BuyVip2() {
  vippurchase = true;
  shell().HintGet1(kPack3Coins);
  shell().KeyGet1(kPack3Keys);
}

}  // namespace menus
