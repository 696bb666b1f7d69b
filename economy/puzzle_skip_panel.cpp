// The puzzle and mini-game skip panel: a puzzle of the running level (or a
// mini-game's) skipped for gold coins. Holder frame 1 is the puzzle
// variant, frame 2 the mini-game variant; the panel's frame 1 asks to
// confirm the price, frame 2 says the coins are too few.
#include <memory>
#include <string>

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

constexpr int kPuzzleVariant = 1;
constexpr int kMiniGameVariant = 2;
constexpr int kConfirmFrame = 1;
constexpr int kNoCoinsFrame = 2;

const HelpPanelRow& skipRow() { return helpPanel(HelpPanel::PuzzleSkip); }

// The price texts of each frame.
constexpr PriceText kConfirmPriceTexts[] = {{10, "txt1"}, {5, "txtb2"}, {20, "txtb1"}};
constexpr PriceText kNoCoinsPriceTexts[] = {{10, "txt12"}, {5, "txt13"}};

// Empty when no level is loaded or none is running. An empty label fails isPuzzleSkipLabel, so
// priceRow then looks for the row that is not for a puzzle.
std::string levelLabel(shell::GameShell& g) {
  level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr;
  return level ? level->currentLabel() : std::string();
}

// Matches on the row's puzzleLabel flag, not on the puzzle's number, so "zoom51" and "zoom54" cost
// the same. The first row is returned when none matches.
const PuzzleSkipPrice& priceRow(const std::string& label) {
  const bool puzzle = isPuzzleSkipLabel(label);
  for (const PuzzleSkipPrice& row : kPuzzleSkipPrices)
    if (row.puzzleLabel == puzzle) return row;
  return kPuzzleSkipPrices[0];
}

// The mode's shown-list (the table's order: hard, medium).
rt::ListRef& skipList(shell::GameShell& g) {
  const auto& lists = skipRow().shownLists;
  return g.*(g.Hardmode ? lists[0] : lists[1]);
}

// The key is a template argument and cannot be picked at run time, so this repeats the choice made
// in skipList. Both must branch on Hardmode alike, or the list that changed would not be the one
// kept.
void keepSkipList(shell::GameShell& g) {
  if (g.Hardmode) g.keep<Key::SSKarrShownHint_Hard>();
  else g.keep<Key::SSKarrShownHint_Medium>();
}

std::string puzzleSkipName(std::int32_t level, std::int32_t puzzle) {
  return "level" + std::to_string(level) + " puzzle" + std::to_string(puzzle);
}

}  // namespace

// Shared opening of both variants. The answer and the puzzle number are stored in members because
// the charge may come from a later press, and updatePanel opens the panel again from them. A null
// return means that no panel opened and the answer was not called.
std::shared_ptr<rt::MovieClip> EconomyPart::openSkipHolder(int variant, rt::Callback<bool> answer, std::int32_t puzzle) {
  funSuccess = std::move(answer);
  SpuzzNo = puzzle;
  auto holder =
      openableHolder(shell(), helpPanel(variant == kMiniGameVariant ? HelpPanel::MiniGameSkip : HelpPanel::PuzzleSkip));
  if (!holder) return nullptr;
  mcSkipPuzzle = holder->child<rt::MovieClip>("mcSkipPuzzle");
  // The frame set here is also a record of the variant: deductCoins reads it back to decide which
  // of the two panels to open again.
  holder->gotoAndStop(variant);
  holder->setVisible(true);
  rt::show(mcSkipPuzzle, true);
  return holder;
}

// Opens the panel and picks one outcome by booster, balance and settings. Coins are taken here
// only when the player has chosen not to be asked; otherwise this prepares a frame and the charge
// waits for btnConfirm. The unnamed level argument is not used.
void EconomyPart::deductSkipPuzzleCoins(rt::Callback<bool> answer, std::int32_t, std::int32_t puzzle) {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = skipRow();
  // 1.
  const auto holder = openSkipHolder(kPuzzleVariant, std::move(answer), puzzle);
  if (!holder) return;
  const PuzzleSkipPrice& prices = priceRow(levelLabel(g));
  // Set before priceOf is called below, because priceOf reads a member price at the time of the
  // call. The label chooses the row, and LearderValue chooses the column.
  REQUIRED_SKIP_PUZZLE_COINS = g.LearderValue >= kPriceTierLevels ? prices.fromTier : prices.belowTier;
  const std::int32_t price = priceOf(g, row);

  if (row.freeUnderBooster && g.norestriction) {
    // 2. Nothing charged or recorded: the same puzzle costs after the booster.
    holder->setVisible(false);
    videoseen = false;
    if (funSuccess) funSuccess(true);
  } else if (balanceOf(g, row.currency) >= price) {
    // 3.
    if (videoseen) {
      // videoseen is set when a watched advert pays. This pass uses it up and hides the holder,
      // with no charge and no call of funSuccess.
      videoseen = false;
      holder->setVisible(false);
    } else if (!(g.*row.doNotAsk)) {
      if (mcSkipPuzzle) {
        mcSkipPuzzle->gotoAndStop(kConfirmFrame);
        rt::stopAt(mcSkipPuzzle->getChildByName("mc"), 1);
        showLanguage(mcSkipPuzzle, {"txt1", "txtb2", "txtb1"}, g.Language);
        // kConfirmPriceTexts names the same three children that showLanguage has just handled, so
        // the prices are written after it.
        showPriceTexts(mcSkipPuzzle, kConfirmPriceTexts, price);
        rt::stopAt(mcSkipPuzzle->getChildByName("chk_box"), 1);
      }
      // Read by mcSkipPuzzleAction: with true btnConfirm charges, with false it leads to the earn
      // page.
      isEnoughCoinAvaiable = true;
    } else {
      isEnoughCoinAvaiable = true;
      // The player asked not to be asked, so the charge follows at once. deductCoins compares the
      // balance with the price once more itself.
      deductCoins();
      g.logHintcoinUsedEvent("skip_puzzle");
    }
  } else if (row.beginnerOffer && g.BiginnerPlayer && !g.OfferPopUpShow) {
    // 4.
    holder->setVisible(false);
    holder->gotoAndStop(1);
    Freeofferfun();
  } else {
    // 5.
    g.ClickSound();
    if (mcSkipPuzzle) {
      mcSkipPuzzle->gotoAndStop(kNoCoinsFrame);
      stopWaiting(mcSkipPuzzle);
      showLanguage(mcSkipPuzzle, {"stxt1", "txt1", "txt2", "txt3", "txt4", "txt12", "txt13"}, g.Language);
      showPriceTexts(mcSkipPuzzle, kNoCoinsPriceTexts, price);
      rt::stopAt(mcSkipPuzzle->getChildByName("xreward"), rewardBadgeFrame(g));
    }
    isEnoughCoinAvaiable = false;
  }
  // 6.
  if (mcSkipPuzzle) rt::stopAt(mcSkipPuzzle->getChildByName("Vcash"), 1);
  addListerSkipPuzzlePanel();
  updateCoinsSkipPuzzle();
}

// The mini-game variant follows the same course with fewer cases: it has no booster pass and no
// beginner's offer, and it does not work out a price from the level's label. The child "mc" stops
// at frame 2 here, at frame 1 for a puzzle.
void EconomyPart::deductSkipMiniCoins(rt::Callback<bool> answer, std::int32_t, std::int32_t puzzle) {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = helpPanel(HelpPanel::MiniGameSkip);
  const auto holder = openSkipHolder(kMiniGameVariant, std::move(answer), puzzle);
  if (!holder) return;
  if (balanceOf(g, row.currency) >= priceOf(g, row)) {
    if (videoseen) {
      videoseen = false;
      holder->setVisible(false);
    } else if (!(g.*row.doNotAsk)) {
      if (mcSkipPuzzle) {
        mcSkipPuzzle->gotoAndStop(kConfirmFrame);
        rt::stopAt(mcSkipPuzzle->getChildByName("mc"), 2);
        showLanguage(mcSkipPuzzle, {"txt1", "txtb2", "txtb1"}, g.Language);
        if (auto marker = mcSkipPuzzle->getChildByName("mc")) showLanguage(marker, {"txt1"}, g.Language);
        showPriceTexts(mcSkipPuzzle, kConfirmPriceTexts, priceOf(g, row));
        rt::stopAt(mcSkipPuzzle->getChildByName("chk_box"), 1);
      }
      isEnoughCoinAvaiable = true;
    } else {
      isEnoughCoinAvaiable = true;
      deductCoins();
    }
  } else {
    g.ClickSound();
    if (mcSkipPuzzle) {
      mcSkipPuzzle->gotoAndStop(kNoCoinsFrame);
      stopWaiting(mcSkipPuzzle);
      showLanguage(mcSkipPuzzle, {"stxt1", "txt1", "txt2", "txt3", "txt4", "txt12", "txt13"}, g.Language);
      showPriceTexts(mcSkipPuzzle, kNoCoinsPriceTexts, priceOf(g, row));
      rt::stopAt(mcSkipPuzzle->getChildByName("xreward"), rewardBadgeFrame(g));
    }
    isEnoughCoinAvaiable = false;
  }
  addListerSkipPuzzlePanel();
  updateCoinsSkipPuzzle();
}

// Opens the panel again with the stored answer and puzzle. funSuccess is copied into the
// parameter, so openSkipHolder can move that copy back into the same member without emptying it.
void EconomyPart::updatePanel() { deductSkipPuzzleCoins(funSuccess, shell().ssst, SpuzzNo); }

// Completes a skip without touching the balance or the paid list: the level is released from its
// pause, the state is stored and the caller gets true.
void EconomyPart::reduceSkip(rt::Callback<bool> answer, std::int32_t, std::int32_t) {
  shell::GameShell& g = shell();
  videoseen = false;
  funSuccess = std::move(answer);
  if (level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr) level->pausevar = false;
  g.MainStorage();
  if (funSuccess) funSuccess(true);
}

// Carries out the skip. A puzzle already in the mode's list is given again free; otherwise the
// balance is tested anew, then list and balance change together. funSuccess comes last on both
// successful paths, so the caller finds the panel hidden and, after a charge, the coins already
// taken.
void EconomyPart::deductCoins() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = skipRow();
  level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr;
  const std::string label = levelLabel(g);
  const auto holder = std::dynamic_pointer_cast<rt::MovieClip>(g.mcSkipPuzzleContainer);
  // 1. and 2.
  g.log_LEVEL_EVENT(*puzzleEventText(g.ssst, label, "Skiped", "Solving Skippped"), g.ssst);
  if (level) level->pausevar = false;
  // 3. Skipped before: given again without a charge.
  rt::ListRef& list = skipList(g);
  // The list belongs to the current mode, so a puzzle paid for in hard mode is not found here in
  // medium mode and is charged there separately.
  if (isPaidHelpListed(list, g.ssst, SpuzzNo)) {
    videoseen = false;
    rt::hide(holder);
    if (funSuccess) funSuccess(true);
    g.logPuzzleSkipEvent(puzzleSkipName(g.ssst, SpuzzNo));
    return;
  }
  const std::int32_t price = priceOf(g, row);
  if (balanceOf(g, row.currency) < price) {
    // Another charge took the coins since the panel opened: nothing is
    // taken and the panel opens again, in its variant, for the balance now.
    rt::log::warn("the puzzle skip's price of " + std::to_string(price) +
                  " is no longer covered; the panel opens again");
    // openSkipHolder left the holder at frame 2 for a mini-game. A missing holder counts as the
    // puzzle variant.
    const bool miniGame = holder && holder->currentFrame() == kMiniGameVariant;
    if (miniGame) deductSkipMiniCoins(funSuccess, g.ssst, SpuzzNo);
    else updatePanel();
    return;
  }
  // 4. The list and the balance go into the same write.
  videoseen = false;
  listPaidHelp(list, g.ssst, SpuzzNo);
  keepSkipList(g);
  g.NewTotalHintCount -= price;
  g.keep<Key::NewTotalHintCount>();
  // The second total is copied from the new balance, not reduced by itself, so the two are equal
  // after each charge.
  g.TotalHintCount = g.NewTotalHintCount;
  g.keep<Key::TotalHintCount>();
  // The amount counted as spent comes from the label's price row, not from the price just charged,
  // and is counted in hard mode only.
  if (g.Hardmode) g.CalculateCoinsSpent(priceRow(label).hardModeSpent);
  g.logPuzzleSkipEvent(puzzleSkipName(g.ssst, SpuzzNo));
  // The HUD is written after the balance has changed, and only for a level in play.
  if (level && level->inPlay()) writeLevelHud(g, *level);
  g.MainStorage();
  updateCoinsSkipPuzzle();
  rt::hide(holder);
  if (level) level->SupFun();
  if (funSuccess) funSuccess(true);
}

// One listener on the inner clip serves all its buttons; mcSkipPuzzleAction tells them apart by
// the name of the pressed child.
void EconomyPart::addListerSkipPuzzlePanel() {
  if (mcSkipPuzzle)
    mcSkipPuzzle->addEventListener(rt::events::press, shell().handler(&EconomyPart::mcSkipPuzzleAction));
}

void EconomyPart::mcSkipPuzzleAction(rt::Event& event) {
  shell::GameShell& g = shell();
  const std::string pressed = pressedChild(event);
  const auto toEarnPage = [&] {
    // checkYouHaveEnoughCoins copies a nonzero LevelID into selectedState. Setting both here lets
    // the re-offer find the panel that sent the player to the earn page.
    LevelID = skipRow().levelIdOnGetCoins;
    selectedState = SKIP_PUZZLE_EARN_COINS;
    g.LoadStaticOffers();
    gemsvalue = 0;
    earnCoins(SKIP_PUZZLE_EARN_COINS);
  };
  if (pressed == "btnConfirm") {
    g.ClickSound();
    if (isEnoughCoinAvaiable) deductCoins();
    else toEarnPage();
  } else if (pressed == "btnConfirm7") {
    toEarnPage();
  } else if (pressed == "btnConfirmminigame") {
    g.ClickSound();
    rt::hide(g.mcSkipPuzzleContainer);
    minigameselectionpage();
  } else if (pressed == "btnConfirmconverter") {
    g.ClickSound();
    convalue = 1;
    convertor();
  } else if (pressed == "btnConfirm1") {
    // Cleared before the advert starts, so that a true value afterwards comes from a payment and
    // not from an earlier showing.
    videoseen = false;
    g.ClickSound();
    WatchPuzzAd();
  } else if (pressed == "btnClose") {
    g.ClickSound();
    rt::hide(g.mcSkipPuzzleContainer);
    if (level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr) {
      level->pausevar = false;
      level->SupFun();
    }
    // Closing is an answer too: the caller gets false, after the level has been released from its
    // pause.
    if (funSuccess) funSuccess(false);
  } else if (pressed == "chk_box") {
    g.ClickSound();
    if (!flipDoNotAskBox(g, mcSkipPuzzle, g.dontshow_skipvar)) return;
    g.keep<Key::dontshow_skipvar>();
    g.MainStorage();
  }
}

// The reward is chosen inside this call from the panels visible at that moment, so the skip panel
// must still be showing.
void EconomyPart::WatchPuzzAd() { displayIncentivizedAd(); }

}  // namespace economy
