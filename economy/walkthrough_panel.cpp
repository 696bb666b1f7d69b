// The walkthrough panel: a level's walkthrough video, bought once with gold
// coins and opened free from then on. Frame 1 asks to confirm the price,
// frame 3 offers to watch it again.
#include <memory>
#include <optional>
#include <string>

#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "economy/panel_support.h"
#include "level/level_container.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

// The settings' walkthrough videos by level, from level 1.
constexpr const char* kConfiguredWalkthroughs = "links.walkthroughs";

constexpr int kConfirmFrame = 1;
constexpr int kWatchAgainFrame = 3;

const HelpPanelRow& walkthroughRow() { return helpPanel(HelpPanel::Walkthrough); }

constexpr PriceText kPriceTexts[] = {{10, "txt1"}, {20, "txtb1"}};

// Returns a reference to the shell's field, not a copy, so that gotoWalkthroughPage can create a
// missing list in place.
rt::ListRef& walkthroughList(shell::GameShell& g) { return g.*walkthroughRow().shownLists[0]; }

// Searches the whole list for the level's number and skips entries that are not numeric. With
// entries 3 and 7, level 7 is found and level 5 is not. A missing list holds no level.
bool listed(const rt::ListRef& list, std::int32_t level) {
  if (!list) return false;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const rt::Value entry = list->at(i);
    if (entry.isNumeric() && entry.toInt() == level) return true;
  }
  return false;
}

}  // namespace

// Prefers the level's own link and falls back to the settings. The two are indexed differently:
// level 4 is slot 4 of arrWalkthroughUrl but entry 3 of the configured list. Turning away levels
// below 1 keeps both the cast and the subtraction from wrapping round.
std::optional<std::string> EconomyPart::walkthroughLink(std::int32_t level) const {
  if (level < 1) return std::nullopt;
  const auto at = static_cast<std::size_t>(level);
  // The level's own, written when it started or took a branch.
  if (arrWalkthroughUrl && at < arrWalkthroughUrl->size()) {
    const rt::Value entry = arrWalkthroughUrl->at(at);
    const auto link = entry.getText();
    if (link && !link->empty()) return std::string(*link);
  }
  // Else the configured one of that level.
  const auto configured = shell::Environment::current().settings->textList(kConfiguredWalkthroughs);
  // The size test uses > because the entry read is at - 1: with four configured links level 4
  // still has one and level 5 has none.
  if (!configured || at > configured->size() || (*configured)[at - 1].empty()) return std::nullopt;
  return (*configured)[at - 1];
}

// walkthorughNum is the level that the panel and its confirm button look up in the shown-list, so
// it must be set before the panel opens.
void EconomyPart::walkthroughFun(std::int32_t level) {
  walkthorughNum = level;
  deductWalkthroughCoins();
}

// Decides between opening at once, offering to watch again, charging and earning coins. The
// listing is tested before the balance, so a level already bought never needs coins. Unlike the
// video-solution panel, this one has no beginner offer.
void EconomyPart::deductWalkthroughCoins() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = walkthroughRow();
  auto panel = openableHolder(g, row);
  if (!panel) return;
  if (!walkthroughLink(g.ssst)) {
    // Nothing to sell: no panel, no charge, nothing recorded.
    rt::log::warn("level " + std::to_string(g.ssst) + " has no walkthrough link; the walkthrough is not offered");
    return;
  }
  // 1.
  panel->gotoAndStop(kConfirmFrame);
  panel->setVisible(true);
  selectedState = row.selectedStateAtOpening;
  DeductionValue();
  const std::int32_t price = priceOf(g, row);
  if (row.freeUnderBooster && g.norestriction) {
    // 2.
    panel->setVisible(false);
    // Opening under the booster lists the level too, so it is found listed afterwards.
    gotoWalkthroughPage(g.ssst);
  } else if (listed(walkthroughList(g), walkthorughNum)) {
    // 3.
    panel->gotoAndStop(kWatchAgainFrame);
    showLanguage(panel, {"txt1"}, g.Language);
    isEnoughCoinAvaiable_Walkthrough = true;
  } else if (balanceOf(g, row.currency) >= price) {
    // 4.
    if (videoseen) {
      // Cleared on use, so it suppresses one opening only. It is the same field that the
      // video-solution panel clears.
      videoseen = false;
      panel->setVisible(false);
    } else if (g.*row.doNotAsk) {
      // The panel is already visible at this point; deductCoinsWalkthrough hides it on both the
      // paid and the missing-link path.
      deductCoinsWalkthrough();
    } else {
      showLanguage(panel, {"txt2", "txt1", "txtb1"}, g.Language);
      showPriceTexts(panel, kPriceTexts, price);
      rt::stopAt(panel->getChildByName("chk_box"), 1);
      isEnoughCoinAvaiable_Walkthrough = true;
    }
  } else {
    // 5.
    panel->setVisible(false);
    earnCoins(0);
  }
  // 6.
  addListerWalkthroughPanel();
  updateCoinsWalkthrough();
}

void EconomyPart::addListerWalkthroughPanel() {
  if (auto panel = shell().mcWalkthrough)
    panel->addEventListener(rt::events::press, shell().handler(&EconomyPart::mcWalkthroughAction));
}

// Tests balance and link before touching the wallet, so that a refusal leaves the coins as they
// were. With a balance of 25 and a price of 20, both gold-coin fields end at 5.
void EconomyPart::deductCoinsWalkthrough() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = walkthroughRow();
  const std::int32_t price = priceOf(g, row);
  if (balanceOf(g, row.currency) < price) {
    // Another charge took the coins since the panel opened.
    rt::log::warn("the walkthrough's price of " + std::to_string(price) +
                  " is no longer covered; the panel opens again");
    // The reopened panel calls back here only when the balance covers the price, so a shortage
    // ends in earning coins and not in a loop.
    deductWalkthroughCoins();
    return;
  }
  const std::optional<std::string> link = walkthroughLink(g.ssst);
  if (!link) {
    rt::log::warn("level " + std::to_string(g.ssst) + " has no walkthrough link; nothing is charged");
    rt::hide(g.mcWalkthrough);
    return;
  }
  // The charge and the listing go into the same write.
  g.NewTotalHintCount -= price;
  g.keep<Key::NewTotalHintCount>();
  g.TotalHintCount = g.NewTotalHintCount;
  g.keep<Key::TotalHintCount>();
  rt::hide(g.mcWalkthrough);
  // Lists the level and calls MainStorage, so no separate write is needed between the charge above
  // and this call.
  gotoWalkthroughPage(g.ssst);
  updateCoins();
}

// Opens the video and records the level, for paid and free openings alike. Without a link nothing
// is opened or listed, but MainStorage still runs, so keys kept earlier are written.
void EconomyPart::gotoWalkthroughPage(std::int32_t level) {
  shell::GameShell& g = shell();
  walkthorughNum = level;
  const std::optional<std::string> link = walkthroughLink(level);
  if (!link) {
    rt::log::warn("level " + std::to_string(level) + " has no walkthrough link; nothing opens");
    g.MainStorage();
    return;
  }
  shell::Environment::current().services->links().open(*link);
  rt::ListRef& list = walkthroughList(g);
  // The first walkthrough finds no list yet. Since list refers to the shell's field, the new one
  // is stored there, and it must exist before the push below.
  if (!list) list = rt::makeList();
  // Only membership is read: each level once.
  if (!listed(list, level)) list->push(rt::Value(level));
  g.keep<Key::arrWalkthroughEnabled>();
  g.MainStorage();
}

// Routes a press by the child's name. Confirming looks at the listing again: a listed level opens
// free, any other goes through the charge with its own tests.
void EconomyPart::mcWalkthroughAction(rt::Event& event) {
  shell::GameShell& g = shell();
  const std::string pressed = pressedChild(event);
  if (pressed == "btnConfirm") {
    g.ClickSound();
    if (isEnoughCoinAvaiable_Walkthrough) {
      if (listed(walkthroughList(g), walkthorughNum)) {
        rt::hide(g.mcWalkthrough);
        gotoWalkthroughPage(g.ssst);
      } else {
        deductCoinsWalkthrough();
      }
    } else {
      rt::hide(g.mcWalkthrough);
      LevelID = walkthroughRow().levelIdOnGetCoins;
      earnCoins(walkthroughRow().levelIdOnGetCoins);
    }
  } else if (pressed == "btnConfirm1") {
    startWaiting(g.mcWalkthrough);
    g.ClickSound();
    WatchWalkthroughAd();
  } else if (pressed == "btnClose") {
    g.ClickSound();
    rt::hide(g.mcWalkthrough);
  } else if (pressed == "chk_box") {
    g.ClickSound();
    // When the flip returns false, the choice is neither kept nor written.
    if (!flipDoNotAskBox(g, g.mcWalkthrough, g.dontshow_videovar)) return;
    g.keep<Key::dontshow_videovar>();
    g.MainStorage();
  }
}

// Also started by btnConfirm1 of the video-solution panel, so a change here affects both panels.
void EconomyPart::WatchWalkthroughAd() { displayIncentivizedAd(); }

}  // namespace economy
