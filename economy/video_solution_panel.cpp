// The video-solution panel: the solution video of a level's puzzle, bought
// once with gold coins and opened free from then on. The holder shows the
// panel on its frame 2; the panel's frame 1 asks to confirm the price, frame
// 3 offers to watch it again.
#include <memory>
#include <optional>
#include <string>

#include "economy/economy_part.h"
#include "economy/help_panels.h"
#include "economy/paid_help_key.h"
#include "economy/panel_support.h"
#include "level/level_container.h"
#include "platform/services/services.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

// kHolderShown counts frames of the outer holder, while the other two count frames of the
// mcVideoPuzzle clip inside it. The two timelines are moved separately.
constexpr int kHolderShown = 2;
constexpr int kConfirmFrame = 1;
constexpr int kWatchAgainFrame = 3;
// Level 1 opens its videos unrecorded while its tutorial runs.
constexpr std::int32_t kTutorialLevel = 1;

const HelpPanelRow& videoRow() { return helpPanel(HelpPanel::VideoSolution); }

constexpr PriceText kPriceTexts[] = {{5, "txtb1"}, {10, "txtb2"}};

// The help mode's shown-list: the hard list in hard mode, else the medium
// list in medium mode, else none.
rt::ListRef* videoList(shell::GameShell& g) {
  // Slot 0 is the hard list and slot 1 the medium one, so hard mode wins when both flags are set.
  // The pointer leads to the shell's own field, which lets gotoskipvideoPage add to it.
  const auto& lists = videoRow().shownLists;
  if (g.Hardmode) return &(g.*lists[0]);
  if (g.Mediummode) return &(g.*lists[1]);
  return nullptr;
}

// The mode tests must run in the same order as in videoList, or the key kept would belong to a
// different list from the one just changed.
void keepVideoList(shell::GameShell& g) {
  if (g.Hardmode) g.keep<Key::arrpuzzvideoEnabled_Hard>();
  else if (g.Mediummode) g.keep<Key::arrpuzzvideoEnabled_Medium>();
}

// Without a help mode there is no list, so every puzzle counts as not listed and takes the paid
// route.
bool videoListed(shell::GameShell& g, std::int32_t level, std::int32_t puzzle) {
  const rt::ListRef* list = videoList(g);
  return list && isPaidHelpListed(*list, level, puzzle);
}

std::string puzzleName(std::int32_t level, std::int32_t puzzle) {
  return "level " + std::to_string(level) + " puzzle " + std::to_string(puzzle);
}

}  // namespace

// The table is nested: slot 1 holds the levels, each level holds its puzzles, and both are indexed
// from 1. Level 3 puzzle 2 is read from slot 1, then 3, then 2. Numbers below 1 are turned away
// first, because a negative one would become a huge index in the cast. A missing list, a non-text
// entry and an empty text all count as no video.
std::optional<std::string> EconomyPart::puzzleVideoLink(std::int32_t level, std::int32_t puzzle) const {
  if (!arrskipvideoUrl || level < 1 || puzzle < 1) return std::nullopt;
  const rt::ListRef levels = arrskipvideoUrl->at(1).list();
  const rt::ListRef puzzles = levels ? levels->at(static_cast<std::size_t>(level)).list() : nullptr;
  if (!puzzles) return std::nullopt;
  const rt::Value entry = puzzles->at(static_cast<std::size_t>(puzzle));
  const auto link = entry.getText();
  if (!link || link->empty()) return std::nullopt;
  return std::string(*link);
}

// Fixes the level and puzzle in gameIdNum and skippuzzleNum, which the later steps of the purchase
// read. When no level is running the puzzle is 0, for which puzzleVideoLink has no link, so
// nothing can be sold or opened.
void EconomyPart::PuzzleVideoFun() {
  shell::GameShell& g = shell();
  level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr;
  skippuzzleNum = level ? level->videoID1 : 0;
  gameIdNum = g.ssst;
  if (videoListed(g, gameIdNum, skippuzzleNum)) gotoskipvideoPage();
  else deductvideoPuzzleCoins();
}

// Opens the panel, or passes over it when there is nothing to confirm. The branches are tried in
// order: booster, already listed, enough coins, beginner offer, earning coins. A listed puzzle
// therefore gets the watch-again frame even with a balance of 0.
void EconomyPart::deductvideoPuzzleCoins() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = videoRow();
  auto holder = openableHolder(g, row);
  if (!holder) return;
  if (!puzzleVideoLink(gameIdNum, skippuzzleNum)) {
    // Nothing to sell: no panel, no charge, nothing recorded.
    rt::log::warn(puzzleName(gameIdNum, skippuzzleNum) + " has no solution video; none is offered");
    return;
  }
  // 1.
  holder->gotoAndStop(kHolderShown);
  holder->setVisible(true);
  // Looked up only after the holder has moved to the frame that shows the panel. It can come back
  // null, hence the tests before each use.
  mcVideoPuzzle = holder->child<rt::MovieClip>("mcVideoPuzzle");
  selectedState = row.selectedStateAtOpening;
  DeductionValue();
  const std::int32_t price = priceOf(g, row);
  if (row.freeUnderBooster && g.norestriction) {
    // 2.
    isEnoughCoinAvaiable1 = true;
    holder->setVisible(false);
    gotoskipvideoPage();
  } else if (videoListed(g, gameIdNum, skippuzzleNum)) {
    // 3.
    if (mcVideoPuzzle) {
      mcVideoPuzzle->gotoAndStop(kWatchAgainFrame);
      showLanguage(mcVideoPuzzle, {"txt1"}, g.Language);
    }
    // For a listed video this flag means that confirming may go ahead, not that the balance was
    // checked. mcVideoPuzzleAction then finds the listing and opens the video free.
    isEnoughCoinAvaiable1 = true;
  } else if (balanceOf(g, row.currency) >= price) {
    // 4.
    if (videoseen) {
      // The flag works for one opening: it is cleared and the holder hidden without a charge. The
      // walkthrough panel reads the same field, so whichever panel gets here first uses it up.
      videoseen = false;
      holder->setVisible(false);
    } else if (g.*row.doNotAsk) {
      // Charges without asking. deductCoins1 tests link and balance again and hides the holder
      // itself.
      deductCoins1();
    } else {
      if (mcVideoPuzzle) {
        mcVideoPuzzle->gotoAndStop(kConfirmFrame);
        showLanguage(mcVideoPuzzle, {"txt2", "txt1", "txtb1", "txtb2"}, g.Language);
        rt::hide(mcVideoPuzzle->getChildByName("txt1"));
        showPriceTexts(mcVideoPuzzle, kPriceTexts, price);
        rt::stopAt(mcVideoPuzzle->getChildByName("chk_box"), 1);
        stopWaiting(mcVideoPuzzle);
      }
      isEnoughCoinAvaiable1 = true;
    }
  } else if (row.beginnerOffer && g.BiginnerPlayer && !g.OfferPopUpShow) {
    // 5.
    holder->setVisible(false);
    holder->gotoAndStop(1);
    Freeofferfun();
  } else {
    // 6. There is no no-coins frame.
    holder->setVisible(false);
    gemsvalue = 0;
    earnCoins(0);
  }
  // 7.
  addListervideoPuzzlePanel();
  updateCoinsVideoPuzzle();
}

void EconomyPart::addListervideoPuzzlePanel() {
  if (mcVideoPuzzle)
    mcVideoPuzzle->addEventListener(rt::events::click, shell().handler(&EconomyPart::mcVideoPuzzleAction));
}

// Charges for the video and opens it. Both refusals come before anything is changed, so a missing
// link or a short balance costs nothing. With a balance of 25 and a price of 10, both
// NewTotalHintCount and its mirror TotalHintCount end at 15.
void EconomyPart::deductCoins1() {
  shell::GameShell& g = shell();
  const HelpPanelRow& row = videoRow();
  const std::int32_t price = priceOf(g, row);
  if (!puzzleVideoLink(gameIdNum, skippuzzleNum)) {
    rt::log::warn(puzzleName(gameIdNum, skippuzzleNum) + " has no solution video; nothing is charged");
    rt::hide(g.mcVideoPuzzleContainer);
    return;
  }
  if (balanceOf(g, row.currency) < price) {
    // Another charge took the coins since the panel opened.
    rt::log::warn("the video solution's price of " + std::to_string(price) +
                  " is no longer covered; the panel opens again");
    // This cannot loop while the coins are short, since the panel calls back here only when the
    // balance covers the price.
    deductvideoPuzzleCoins();
    return;
  }
  // 1.
  level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr;
  if (const auto event = puzzleEventText(g.ssst, level ? level->currentLabel() : std::string(), "Video", nullptr))
    g.log_LEVEL_EVENT(*event, g.ssst);
  // 2. The charge and the listing go into the same write.
  g.NewTotalHintCount -= price;
  g.keep<Key::NewTotalHintCount>();
  g.CalculateCoinsSpent(price);
  g.TotalHintCount = g.NewTotalHintCount;
  g.keep<Key::TotalHintCount>();
  rt::hide(g.mcVideoPuzzleContainer);
  gotoskipvideoPage();
  updateCoinsVideoPuzzle();
  // Comes last so that the counters show the reduced balance. It also ends in MainStorage, which
  // writes the charge even when gotoskipvideoPage made no write of its own.
  updateCoins();
}

// The common end of the free, booster and paid routes. Outside the tutorial it lists the puzzle
// whichever route led here, so a video opened under the booster is also found listed later in the
// same help mode.
void EconomyPart::gotoskipvideoPage() {
  shell::GameShell& g = shell();
  const std::optional<std::string> link = puzzleVideoLink(gameIdNum, skippuzzleNum);
  if (!link) {
    rt::log::warn(puzzleName(gameIdNum, skippuzzleNum) + " has no solution video; nothing opens");
    return;
  }
  level::LevelContainer* level = g.levelLoaded() ? level::runningLevel(g) : nullptr;
  const std::optional<rt::Value> tutorial = level ? level->progressField("tutostart1") : std::nullopt;
  // All three conditions must hold: level 1, a tutostart1 field that exists, and a true value in
  // it. Without a running level the opening is recorded as usual.
  const bool unrecorded = gameIdNum == kTutorialLevel && tutorial && tutorial->toBoolean();
  if (!unrecorded) {
    if (rt::ListRef* list = videoList(g)) {
      // The puzzle is listed and its key kept before MainStorage, so that the write includes them.
      listPaidHelp(*list, gameIdNum, skippuzzleNum);
      keepVideoList(g);
    }
    g.MainStorage();
  }
  shell::Environment::current().services->links().open(*link);
}

// Routes a press by the name of the pressed child. The listing is tested again on confirming,
// because it decides between opening free and charging.
void EconomyPart::mcVideoPuzzleAction(rt::Event& event) {
  shell::GameShell& g = shell();
  const std::string pressed = pressedChild(event);
  if (pressed == "btnConfirm" || pressed == "btnConfirm2") {
    if (isEnoughCoinAvaiable1) {
      if (videoListed(g, gameIdNum, skippuzzleNum)) {
        rt::hide(g.mcVideoPuzzleContainer);
        gotoskipvideoPage();
      } else {
        deductCoins1();
      }
    } else {
      rt::hide(g.mcVideoPuzzleContainer);
      LevelID = videoRow().levelIdOnGetCoins;
      gemsvalue = 0;
      earnCoins(videoRow().levelIdOnGetCoins);
    }
  } else if (pressed == "btnConfirmminigame") {
    g.ClickSound();
    rt::hide(g.mcVideoPuzzleContainer);
    minigameselectionpage();
  } else if (pressed == "btnConfirmconverter") {
    g.ClickSound();
    convalue = 1;
    convertor();
  } else if (pressed == "btnConfirm1") {
    startWaiting(mcVideoPuzzle);
    g.ClickSound();
    WatchWalkthroughAd();
  } else if (pressed == "btnClose") {
    rt::hide(g.mcVideoPuzzleContainer);
  } else if (pressed == "chk_box") {
    // A false result stops here, so neither the key nor the save record is touched.
    if (!flipDoNotAskBox(g, mcVideoPuzzle, g.dontshow_puzzlevideovar)) return;
    g.keep<Key::dontshow_puzzlevideovar>();
    g.MainStorage();
  }
}

}  // namespace economy
