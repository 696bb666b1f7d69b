// The special-hint and video-hint panel: two dearer kinds of hint for the
// scene the level shows, sold through one panel and one shown-list, so that
// a hint paid in either kind is free in both. The holder shows the panel on
// its frame 2; the panel's frame 1 asks to confirm the special hint's price,
// frame 2 says the coins are too few.
#include <memory>
#include <string>
#include <string_view>

#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "economy/paid_help_key.h"
#include "economy/panel_support.h"
#include "level/level_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

constexpr int kHolderShown = 2;
constexpr int kConfirmFrame = 1;
constexpr int kNoCoinsFrame = 2;
// Only hints of this kind are charged (and answered from a charge).
constexpr std::int32_t kChargedKind = 20;
// The asking code the get-coins button gives the earn page (which records
// LevelID instead, as it is set).
constexpr std::int32_t NEWHINT_PUZZLE_EARN_COINS = 29;

// What tells the two kinds apart.
struct HintKind {
  HelpPanel panel;
  // The last "main<k>" label that gives a hint number.
  int lastMainLabel;
  // The no-coins frame's price line (the other kind's is hidden); the video
  // hint's frame has one text more.
  const char* priceLine;
  const char* otherPriceLine;
  void (EconomyPart::*charge)();
  void (EconomyPart::*open)(rt::Callback<bool>, std::int32_t, std::int32_t);
};

const HintKind& specialHint() {
  static const HintKind kind{HelpPanel::SpecialHint,
                             7,
                             "txt5",
                             "txt6",
                             &EconomyPart::HintdeductCoins1,
                             &EconomyPart::deductnewHintPuzzleCoins};
  return kind;
}
const HintKind& videoHint() {
  static const HintKind kind{HelpPanel::VideoHint,
                             5,
                             "txt6",
                             "txt5",
                             &EconomyPart::HintdeductCoins2,
                             &EconomyPart::deductnewvideohintCoins};
  return kind;
}

// The hint number of the level's label "main1" ... "main<last>", or the
// number kept from before.
std::int32_t hintNumber(shell::GameShell& g, int last, std::int32_t kept) {
  level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr;
  if (!level) return kept;
  const std::string label = level->currentLabel();
  if (label.size() == 5 && std::string_view(label).substr(0, 4) == "main" && label[4] >= '1' &&
      label[4] <= '0' + last)
    return label[4] - '0';
  return kept;
}

void supFun(shell::GameShell& g) {
  if (level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr) level->SupFun();
}

void hideHelpHolders(shell::GameShell& g) {
  rt::hide(g.mcSkiplevelContainer);
  rt::hide(g.mcHintPuzzleContainer);
  rt::hide(g.mcHintPuzzleContainer1);
  rt::hide(g.mcSkipPuzzleContainer);
}

}  // namespace

namespace {

// The opening both kinds share up to the cover check: the answer, kind and
// hint number kept, the holder shown with its panel, the asking code set.
// Null (logged) when the holder was not made.
std::shared_ptr<rt::MovieClip> openHolder(EconomyPart& part, shell::GameShell& g, const HintKind& kind,
                                          rt::Callback<bool> answer, std::int32_t hintKind) {
  part.HintfunSuccess1 = std::move(answer);
  auto holder = openableHolder(g, helpPanel(kind.panel));
  if (!holder) return nullptr;
  holder->setVisible(true);
  part.HpuzzNo1 = hintNumber(g, kind.lastMainLabel, part.HpuzzNo1);
  part.BZoomID1 = hintKind;
  holder->gotoAndStop(kHolderShown);
  part.mcHintPuzzle1 = holder->child<rt::MovieClip>("mcHintPuzzle1");
  part.selectedState = helpPanel(kind.panel).selectedStateAtOpening;
  return holder;
}

// A hint paid in either kind before: free, answered true.
bool givenFree(EconomyPart& part, shell::GameShell& g, const std::shared_ptr<rt::MovieClip>& holder) {
  if (!isPaidHelpListed(g.ZnewSarrShownHint, g.ssst, part.HpuzzNo1)) return false;
  part.isHintEnoughCoinAvaiable1 = true;
  part.updateCoinsHintPuzzle1();
  holder->setVisible(false);
  supFun(g);
  if (part.HintfunSuccess1) part.HintfunSuccess1(true);
  return true;
}

void showNoCoins(EconomyPart& part, shell::GameShell& g, const HintKind& kind) {
  part.isHintEnoughCoinAvaiable1 = false;
  const auto& panel = part.mcHintPuzzle1;
  if (!panel) return;
  panel->gotoAndStop(kNoCoinsFrame);
  stopWaiting(panel);
  if (kind.panel == HelpPanel::VideoHint)
    showLanguage(panel, {"txt1", "txt2", "txt3", "txt4", "txt5", "txt6"}, g.Language);
  else
    showLanguage(panel, {"txt1", "txt2", "txt3", "txt4", "txt5"}, g.Language);
  rt::show(panel->getChildByName(kind.priceLine), true);
  rt::hide(panel->getChildByName(kind.otherPriceLine));
  rt::stopAt(panel->getChildByName("xreward"), rewardBadgeFrame(g));
}

// The charge of a kind: only kind 20 is charged and answered.
void charge(EconomyPart& part, shell::GameShell& g, const HintKind& kind) {
  const HelpPanelRow& row = helpPanel(kind.panel);
  if (part.BZoomID1 == kChargedKind) {
    if (isPaidHelpListed(g.ZnewSarrShownHint, g.ssst, part.HpuzzNo1)) {
      rt::hide(g.mcHintPuzzleContainer1);
      g.keep<Key::ZnewSarrShownHint>();
      if (part.HintfunSuccess1) part.HintfunSuccess1(true);
    } else {
      const std::int32_t price = priceOf(g, row);
      if (balanceOf(g, row.currency) < price) {
        // Another charge took the coins since the panel opened.
        rt::log::warn(std::string("the ") + std::string(row.name) + "'s price of " + std::to_string(price) +
                      " is no longer covered; the panel opens again");
        (part.*kind.open)(part.HintfunSuccess1, g.ssst, part.BZoomID1);
        return;
      }
      listPaidHelp(g.ZnewSarrShownHint, g.ssst, part.HpuzzNo1);
      g.keep<Key::ZnewSarrShownHint>();
      part.TweencoinDecrese(price);
      g.NewTotalHintCount -= price;
      g.keep<Key::NewTotalHintCount>();
      // The mirror, the HUD and the write, as every charge ends.
      part.updateCoins();
      part.updateCoinsHintPuzzle1();
      rt::hide(g.mcHintPuzzleContainer1);
      supFun(g);
      if (part.HintfunSuccess1) part.HintfunSuccess1(true);
    }
  }
  hideHelpHolders(g);
}

}  // namespace

void EconomyPart::deductnewHintPuzzleCoins(rt::Callback<bool> answer, std::int32_t, std::int32_t kind) {
  shell::GameShell& g = shell();
  const HintKind& special = specialHint();
  const HelpPanelRow& row = helpPanel(special.panel);
  // 1.
  const auto holder = openHolder(*this, g, special, std::move(answer), kind);
  if (!holder) return;
  if (givenFree(*this, g, holder)) {
    // 2.
  } else if (balanceOf(g, row.currency) >= priceOf(g, row)) {
    // 3.
    if (videoseen) {
      videoseen = false;
      holder->setVisible(false);
    } else if (!(g.*row.doNotAsk)) {
      if (mcHintPuzzle1) {
        mcHintPuzzle1->gotoAndStop(kConfirmFrame);
        showLanguage(mcHintPuzzle1, {"txt1", "txt2"}, g.Language);
        rt::stopAt(mcHintPuzzle1->getChildByName("chk_box"), 1);
      }
      isHintEnoughCoinAvaiable1 = true;
    } else {
      isHintEnoughCoinAvaiable1 = true;
      HintdeductCoins1();
      g.logHintcoinUsedEvent("special_hint");
    }
  } else {
    // 4.
    showNoCoins(*this, g, special);
  }
  // 5.
  if (mcHintPuzzle1) rt::stopAt(mcHintPuzzle1->getChildByName("Vcash"), 1);
  addListerHintPuzzlePanel1();
  updateCoinsHintPuzzle1();
}

void EconomyPart::deductnewvideohintCoins(rt::Callback<bool> answer, std::int32_t, std::int32_t kind) {
  shell::GameShell& g = shell();
  const HintKind& video = videoHint();
  const HelpPanelRow& row = helpPanel(video.panel);
  // 1. A returning advert never closes this panel.
  videoseen = false;
  const auto holder = openHolder(*this, g, video, std::move(answer), kind);
  if (!holder) return;
  if (givenFree(*this, g, holder)) {
    // 2.
  } else if (balanceOf(g, row.currency) >= priceOf(g, row)) {
    // 3. No confirmation, whatever the switch.
    isHintEnoughCoinAvaiable1 = true;
    HintdeductCoins2();
  } else {
    // 4.
    showNoCoins(*this, g, video);
  }
  // 5.
  addListerHintPuzzlePanel1();
  updateCoinsHintPuzzle1();
}

void EconomyPart::reduceHint1(rt::Callback<bool> answer, std::int32_t, std::int32_t) {
  HintfunSuccess1 = std::move(answer);
  shell().MainStorage();
  if (HintfunSuccess1) HintfunSuccess1(true);
}

void EconomyPart::HintupdatePanel1() { deductnewHintPuzzleCoins(HintfunSuccess1, shell().ssst, BZoomID1); }

void EconomyPart::HintdeductCoins1() {
  videoseen = false;
  charge(*this, shell(), specialHint());
}

void EconomyPart::HintdeductCoins2() { charge(*this, shell(), videoHint()); }

void EconomyPart::addListerHintPuzzlePanel1() {
  if (mcHintPuzzle1)
    mcHintPuzzle1->addEventListener(rt::events::press, shell().handler(&EconomyPart::mcHintPuzzle1Action1));
}

void EconomyPart::mcHintPuzzle1Action1(rt::Event& event) {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = helpPanel(HelpPanel::SpecialHint);
  const std::string pressed = pressedChild(event);
  if (pressed == "btnConfirm") {
    g.ClickSound();
    if (isHintEnoughCoinAvaiable1) {
      HintdeductCoins1();
    } else {
      LevelID = row.levelIdOnGetCoins;
      g.LoadStaticOffers();
      earnCoins(NEWHINT_PUZZLE_EARN_COINS);
    }
  } else if (pressed == "btnConfirm1") {
    g.ClickSound();
    startWaiting(mcHintPuzzle1);
    WatchHintAd();
  } else if (pressed == "btnClose") {
    g.ClickSound();
    rt::hide(g.mcHintPuzzleContainer1);
    if (HintfunSuccess1) HintfunSuccess1(false);
  } else if (pressed == "chk_box") {
    g.ClickSound();
    if (!flipDoNotAskBox(g, mcHintPuzzle1, g.dontshow_hintvar1)) return;
    g.keep<Key::dontshow_hintvar1>();
    g.MainStorage();
  }
}

}  // namespace economy
