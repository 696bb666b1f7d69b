// The re-offer after a grant: which panel asked for currency (its code, or
// its holder still showing), and, once the new balance covers that panel's
// price, the panels and the earn page closed and the asking panel opened
// again. With no panel asking the level resumes.
#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "level/level_container.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

// No panel asks.
constexpr std::int32_t JUST_EARN_COINS = 0;
// The level skip asked through the earn page while its holder is hidden.
constexpr std::int32_t kLevelSkipThroughEarnPage = 18;

// The row whose re-offer state this is, or null for a state without one.
const HelpPanelRow* reofferRow(std::int32_t state) {
  for (const HelpPanelRow& row : kHelpPanels)
    if (row.reofferState == state) return &row;
  return nullptr;
}

bool covered(const shell::GameShell& g, const HelpPanelRow& row) {
  if (row.unlimited && g.*row.unlimited) return true;
  return balanceOf(g, row.currency) >= priceOf(g, row);
}

// Every panel the re-offer may re-open, hidden.
void closePanels(shell::GameShell& g) {
  for (const HelpPanelRow& row : kHelpPanels)
    if (row.reofferState != kNoCode) rt::hide(holderOf(g, row));
}

}  // namespace

void EconomyPart::checkYouHaveEnoughCoins() {
  shell::GameShell& g = shell();
  // 1.
  if (LevelID != 0) selectedState = LevelID;
  // 2.
  updateCoins();
  // 3. The later visible holder wins.
  for (const HelpPanelRow& row : kHelpPanels) {
    const auto holder = row.foundByHolder ? holderOf(g, row) : nullptr;
    if (holder && holder->visible()) selectedState = row.reofferState;
  }
  // 4.
  if (selectedState == kLevelSkipThroughEarnPage)
    rt::setNumberText(rt::pathOf(mcSkiplevel, "Kpanel.txtCoins"), g.totalCoins);
  // 5. The special hint first; LevelID keeps its value.
  const HelpPanelRow& special = helpPanel(HelpPanel::SpecialHint);
  if (selectedState == special.reofferState && balanceOf(g, special.currency) >= priceOf(g, special)) {
    selectedState = JUST_EARN_COINS;
    closePanels(g);
    rt::hide(mcHintPuzzle1);
    g.MainStorage();
    HintupdatePanel1();
    showCoinsPanel(false);
    return;
  }
  // 6.
  if (selectedState == JUST_EARN_COINS) {
    updateCoins();
    if (level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr) {
      level->pausevar = false;
      level->SupFun();
    }
  } else if (const HelpPanelRow* row = reofferRow(selectedState); row && covered(g, *row)) {
    closePanels(g);
    if (row->reopen) (this->*row->reopen)();
    showCoinsPanel(false);
    LevelID = 0;
  }
  // 7.
  g.MainStorage();
}

}  // namespace economy
