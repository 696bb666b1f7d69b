// "Title" (frame 10), "chapterselects" (frame 19) and frame 16.
#include "shell/title_frames.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/transient_fields.h"

namespace shell {

#define DH_PART_CLASS TitleFramesPart
#define DH_PART_TABLE "shell/title_frames_fields.def"
#include "shell/part_fields.inc"

namespace {

using ObjectPtr = std::shared_ptr<rt::DisplayObject>;
using rt::DisplayObject;

// The daily wheel stops at 720 degrees plus 0, 36, 72, 108, 144, 180, -144
// and -108; the free wheel's two lists at 720 plus 0 to 360 in steps of 45.
constexpr double kDailyWheelStops[] = {720, 756, 792, 828, 864, 900, 576, 612};
constexpr double kFreeWheelStops[] = {720, 765, 810, 855, 900, 945, 990, 1035, 1080};
// spinrandomss before any prize angle is drawn.
constexpr double kNoAngleDrawn = 100000;

template <std::size_t N>
rt::ListRef listOf(const double (&values)[N]) {
  rt::ListRef list = rt::makeList();
  for (double v : values) list->push(rt::Value(v));
  return list;
}

void on(const ObjectPtr& control, const char* type, const DisplayObject::Listener& listener) {
  if (control) control->addEventListener(type, listener);
}

}  // namespace

void TitleFramesPart::FFun() {
  GameShell& g = shell();
  if (g.nameStr.empty()) g.nameStr = kDefaultPlayerName;
}

void TitleFramesPart::showNewsControls() {
  GameShell& g = shell();
  const ObjectPtr self = g.self();
  const bool shown = g.LearderValue >= kNewsFromLevels;
  const ObjectPtr news = rt::partOf(self, "newsbtn");
  show(news, shown);
  show(rt::partOf(self, "newsbutton"), shown);
  if (shown) on(news, rt::events::press, g.handler(&menus::MenusPart::onclicknews));
}

void TitleFramesPart::wireCounterControls() {
  GameShell& g = shell();
  const ObjectPtr self = g.self();
  menus::MenusPart* menusPart = &g;
  on(rt::partOf(self, "setting_mc1"), rt::events::press, g.handler(&menus::MenusPart::onclicksetting));
  on(rt::partOf(self, "mcearn"), rt::events::press, g.handler(&menus::MenusPart::onEarnFun2));
  on(rt::partOf(self, "mcearn2"), rt::events::press,
     DisplayObject::Listener::keyed(menusPart, "coinpopup", [menusPart](rt::Event& e) { menusPart->coinpopup(&e); }));
  on(rt::partOf(self, "mcearn3"), rt::events::press,
     DisplayObject::Listener::keyed(menusPart, "keypopup", [menusPart](rt::Event& e) { menusPart->keypopup(&e); }));
  on(rt::partOf(self, "mcearn4"), rt::events::press, g.handler(&menus::MenusPart::onEarnFun24));
  on(rt::partOf(self, "earnbtn2"), rt::events::press, g.handler(&menus::MenusPart::onEarnFun2));
  const bool silverKeysShown = g.TotalsilverkeyCount >= kSilverKeysShownFrom;
  show(rt::partOf(self, "keyvaluet"), silverKeysShown);
  show(rt::partOf(self, "mcearn3"), silverKeysShown);
}

void TitleFramesPart::showCurrencies(bool withSilver) {
  GameShell& g = shell();
  const ObjectPtr self = g.self();
  rt::setNumberText(rt::pathOf(self, "coins_mc.txtCoins"), g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(self, "coins_mc3.txtCoins"), g.NewTotalKeyCount);
  if (!withSilver) return;
  rt::setNumberText(rt::pathOf(self, "starTextslc"), g.TotalsilvercoinCount);
  rt::setNumberText(rt::pathOf(self, "keyvaluet.starTextslk"), g.TotalsilverkeyCount);
}

void TitleFramesPart::wireAchievements() {
  GameShell& g = shell();
  const ObjectPtr self = g.self();
  on(rt::partOf(self, "achievementbtn"), rt::events::click, g.handler(&menus::MenusPart::acpopup));
  show(rt::pathOf(self, "achievementbtn.exm"), g.Achievementexm);
}

void TitleFramesPart::reopenSettingsAfterLanguage() {
  GameShell& g = shell();
  if (!g.setlangvar) return;
  g.settingFFun1();
  g.setlangvar = false;
}

void TitleFramesPart::openDailyRewardWhenDue() {
  GameShell& g = shell();
  // A player who entered a level before choosing a type can no longer be
  // asked, so having entered a level counts as well.
  if (!g.isDailyRewardShow && g.LangPanelSaw && (g.playertype || g.adsshow) && g.gift_Timer_checked)
    g.DailyRewardFun();
}

void TitleFramesPart::setPromotionLinks() {
  GameShell& g = shell();
  g.newpromarr = rt::makeList({rt::Value("")});
  const std::optional<std::vector<std::string>> links =
      Environment::current().settings->textList(kSiblingGamesSetting);
  if (!links) {
    rt::log::warn(std::string("the settings give no store pages of the maker's other games (") + kSiblingGamesSetting +
                  ")");
    return;
  }
  for (const std::string& link : *links) g.newpromarr->push(rt::Value(link));
}

void TitleFramesPart::makeWheels() {
  GameShell& g = shell();
  // The daily wheel, its refill resumed while one runs or when no spin is left.
  if (g.SpinWheelCount == 0 || (g.SpinWheelCount > 0 && g.spinhrstime > 0)) g.SpinWheelTimeHandler();
  g.spinlog = g.getClass("spinlogo");
  g.spinmcPanel = g.getClass("spinPanel");
  g.originalArray = listOf(kDailyWheelStops);
  g.shuffledArray = rt::makeList();
  g.rng = g.createRandomNumberGenerator();
  g.spinrandomss = kNoAngleDrawn;
  g.SpinWheelVisible();
  // The free wheel.
  g.spinlogfree = g.getClass("spinlogofree");
  g.spinmcPanelfree = g.getClass("spinPanelfree");
  g.originalArrayfreeh = listOf(kFreeWheelStops);
  g.originalArrayfreem = listOf(kFreeWheelStops);
  g.shuffledArrayfreeh = rt::makeList();
  g.shuffledArrayfreem = rt::makeList();
  g.rngfreeh = g.createRandomNumberGeneratorfreeh();
  g.rngfreem = g.createRandomNumberGeneratorfreem();
  g.spinvisiblefree();
}

void TitleFramesPart::titleFrame() {
  GameShell& g = shell();
  const ObjectPtr self = g.self();
  // 1. The game-services client, checked and initialised again.
  g.CheckPlayGamesServices();
  // 2.
  g.isMiniGameSelect = false;
  g.caseLevel = 1;
  g.caseEnter = g.lastEnter;
  // 3.
  FFun();
  // 4.
  showNewsControls();
  // 5.
  wireCounterControls();
  // 6.
  show(rt::partOf(self, "settingPanels"), false);
  setPromotionLinks();
  // 7.
  g.visibleProfile199();
  // 8. A record from before the per-level stars gets them all zero (written
  // with the next save).
  if (!g.sharedobj3 || !g.sharedobj3->has("StarArray1")) {
    if (!g.StarArray1) g.StarArray1 = rt::makeList();
    for (int n = 0; n <= static_cast<int>(g.totalLevels); ++n) g.StarArray1->set(static_cast<std::size_t>(n), rt::Value(0));
    g.keep<saved::Key::StarArray1>();
  }
  // 9. The next sign-in or initialisation makes the first cloud check again.
  g.CloudCheck1 = false;
  // 10, 11. The two wheels, made anew.
  makeWheels();
  // 12.
  g.AchievementCheck();
  // 13. The booster time box.
  rt::stopAt(rt::partOf(self, "timebox"), 1);
  g.timevis();
  g.timeformat();
  // 14. The credits roll at rest, its button and its hold area.
  const ObjectPtr credits = rt::partOf(self, "creditpage");
  rt::stopAt(credits, 1);
  show(credits, false);
  on(rt::partOf(self, "credit_btn"), rt::events::press, g.handler(&menus::MenusPart::credit_btnFun));
  const ObjectPtr hold = rt::partOf(credits, "hold11");
  on(hold, rt::events::press, g.handler(&menus::MenusPart::hold_btnFun));
  on(hold, rt::events::release, g.handler(&menus::MenusPart::hold_btnFun11));
  // 15.
  showCurrencies(false);
  g.LevelVar = false;
  g.MenuVar = false;
  // 16. Share, the daily wheel's button, the achievements.
  on(rt::partOf(self, "sharebtn"), rt::events::press, g.handler(&menus::MenusPart::shareGameFun));
  const ObjectPtr wheel = rt::partOf(self, "spwheel");
  rt::stopAt(wheel, 1);
  on(wheel, rt::events::press, g.handler(&rewards::RewardsPart::spin_fun));
  g.splpurchasefun();
  wireAchievements();
  // 17. Every counter, and the record written.
  g.updateCoins();
  // 18.
  reopenSettingsAfterLanguage();
  // 19.
  g.MManFun2();
  g.newssss();
  on(rt::partOf(self, "levelbtn"), rt::events::press, g.handler(&menus::MenusPart::levelbtnFun));
  on(rt::partOf(self, "eg"), rt::events::press, g.handler(&menus::MenusPart::sswd));
  // 20. The version text.
  if (auto version = rt::pathAs<rt::TextField>(self, "vTxt")) version->setText(g.ver_bit);
  // 21. Stored level movies the version file marks as outdated go.
  g.sweepOutdatedLevelMovies();
  // 22. The chapter tiles, hidden by a tile's press before it left.
  g.earncoinvalue = 1;
  show(rt::pathOf(self, "game_select1.game_select"), true);
  // 23.
  openDailyRewardWhenDue();
  // 24. The tiles wired and counted, and the multiplier badge beside them.
  g.init_game_select();
  g.levelCompleted();
  g.rwdbtfun();
  // 25.
  g._CmouseOver = false;
}

void TitleFramesPart::chapterselectsFrame() {
  GameShell& g = shell();
  const ObjectPtr self = g.self();
  // 1.
  wireCounterControls();
  // 2.
  const ObjectPtr credits = rt::partOf(self, "creditpage");
  rt::stopAt(credits, 1);
  show(credits, false);
  on(rt::partOf(self, "credit_btn"), rt::events::press, g.handler(&menus::MenusPart::credit_btnFun));
  show(rt::partOf(self, "settingPanels"), false);
  // 3.
  showCurrencies(true);
  // 4.
  g.splpurchasefun();
  wireAchievements();
  on(rt::partOf(self, "sharebtn"), rt::events::press, g.handler(&menus::MenusPart::shareGameFun));
  // 5.
  showNewsControls();
  // 6.
  g.timevis();
  g.updateCoins();
  g.newssss();
  // 7.
  reopenSettingsAfterLanguage();
  // 8.
  on(rt::partOf(self, "eg"), rt::events::press, g.handler(&menus::MenusPart::sswd));
  g.earncoinvalue = 1;
  show(rt::partOf(self, "settingPanels"), false);
  // 9. The tile pressed to leave "Title" hid the strip; this frame's own
  // placement of it shows again.
  show(rt::pathOf(self, "game_select1.game_select"), true);
  g.init_game_select();
  g.rwdbtfun();
  g.levelCompleted();
  // 10.
  openDailyRewardWhenDue();
}

void TitleFramesPart::profileFrame() {
  GameShell& g = shell();
  const ObjectPtr self = g.self();
  on(rt::partOf(self, "Homebtn"), rt::events::press, g.handler(&level_road::LevelRoadPart::onclcikHomebtn));
  on(rt::partOf(self, "mcearn"), rt::events::press, g.handler(&level_road::LevelRoadPart::onclcikmcearn1));
  g.gotoAndStop(std::string("selectionLevel"));
}

}  // namespace shell
