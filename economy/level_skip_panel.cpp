// The level-skip panel: a whole level skipped for skip tickets.
#include <string>

#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "economy/panel_support.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

const HelpPanelRow& skipRow() { return helpPanel(HelpPanel::LevelSkip); }

// True when the booster makes the skip free or the ticket balance reaches the price; a balance
// equal to the price is enough.
bool covered(const shell::GameShell& g) {
  const HelpPanelRow& row = skipRow();
  return (row.freeUnderBooster && g.norestriction) || balanceOf(g, row.currency) >= priceOf(g, row);
}

// The skip recorded before its charge: the level counts as skipped, and the
// skip as one more.
void recordSkip(shell::GameShell& g) {
  g.levelComplete = true;
  g.keep<Key::levelComplete>();
  g.levelSkipCount += 1;
  g.keep<Key::levelSkipCount>();
  g.MainStorage();
}

}  // namespace

// Picks the panel's state from booster, balance and price, and keeps the callback for the later
// press. The booster branch comes first, so it neither needs nor spends tickets. If the price were
// 3, then 3 tickets would offer the confirm frame, 2 would show the too-few frame 2, and 0 would
// go straight to the earn page.
void EconomyPart::deductSkiplevelkeys(std::int32_t, rt::Callback<bool> answer) {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = skipRow();
  // 1.
  auto holder = openableHolder(g, row);
  // With no holder to open, nothing is stored or charged and the answer is not called.
  if (!holder) return;
  holder->gotoAndStop(2);
  mcSkiplevel = holder->child<rt::MovieClip>("mcSkiplevel");
  holder->setVisible(true);
  funSuccesslevel = std::move(answer);
  selectedState = row.selectedStateAtOpening;
  const double tickets = balanceOf(g, row.currency);
  if (row.freeUnderBooster && g.norestriction) {
    // 2.
    recordSkip(g);
    LeveldeductCoins();
  } else if (tickets >= priceOf(g, row)) {
    // 3.
    if (videoseen) {
      // The flag is used up by one opening: it hides the panel just shown, and the next opening
      // offers the confirm frame again.
      videoseen = false;
      holder->setVisible(false);
    } else if (mcSkiplevel) {
      mcSkiplevel->gotoAndStop(1);
      isLevelEnoughCoinAvaiable = true;
      showLanguage(mcSkiplevel, {"txt1"}, g.Language);
    }
  } else if (tickets < 1) {
    // 4. The earn page has no ticket tab: its coins tab.
    holder->setVisible(false);
    gemsvalue = 2;
    earnCoins(0);
  } else if (mcSkiplevel) {
    // 5.
    mcSkiplevel->gotoAndStop(2);
    isLevelEnoughCoinAvaiable = false;
    showLanguage(mcSkiplevel, {"txt1", "txt2", "txt3"}, g.Language);
  }
  // 6.
  addListerSkiplevelPanel();
  updateCoinsSkiplevel();
}

// Runs the opening again with the callback already stored, so the frame and
// isLevelEnoughCoinAvaiable are worked out from the current balance.
void EconomyPart::updatelevelPanel() { deductSkiplevelkeys(shell().ssst, funSuccesslevel); }

void EconomyPart::addListerSkiplevelPanel() {
  if (mcSkiplevel)
    mcSkiplevel->addEventListener(rt::events::press, shell().handler(&EconomyPart::mcSkiplevelAction));
}

void EconomyPart::mcSkiplevelAction(rt::Event& event) {
  shell::GameShell& g = shell();
  const std::string pressed = pressedChild(event);
  if (pressed == "btnConfirm") {
    g.ClickSound();
    if (isLevelEnoughCoinAvaiable) {
      if (!covered(g)) {
        // Another charge took the tickets since the panel opened.
        rt::log::warn("the level skip's price is no longer covered; the panel opens again");
        updatelevelPanel();
        return;
      }
      recordSkip(g);
      LeveldeductCoins();
    } else {
      // Confirm on the too-few frame leads to the earn page; nothing is charged and no answer is
      // given.
      LevelID = skipRow().levelIdOnGetCoins;
      g.LoadStaticOffers();
      gemsvalue = 2;
      earnCoins(LevelID);
    }
  } else if (pressed == "btnClose") {
    g.ClickSound();
    rt::hide(g.mcSkiplevelContainer);
    if (funSuccesslevel) funSuccesslevel(false);
  }
}

// Finishes a skip that recordSkip has already entered. It does not test the balance, so callers
// must have found the price covered or the booster active.
void EconomyPart::LeveldeductCoins() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = skipRow();
  videoseen = false;
  if (!(row.freeUnderBooster && g.norestriction)) {
    g.NewTotalSkipCount -= priceOf(g, row);
    g.keep<Key::NewTotalSkipCount>();
  }
  g.TotalHintCount = g.NewTotalHintCount;
  g.keep<Key::TotalHintCount>();
  g.MainStorage();
  rt::hide(g.mcSkiplevelContainer);
  // The answer comes last, when the charge is in the record and the panel is hidden.
  if (funSuccesslevel) funSuccesslevel(true);
}

}  // namespace economy
