// The paid help panels as one table: for each panel its holder, its price
// and currency, the shown-lists that make its help free again, its
// do-not-ask switch, whether a booster makes it free, whether a beginner is
// offered the free offer, and the asking codes it sets. The panels and the
// re-offer after a grant read their row here.
//
// The four prices that follow the number of completed levels are a second
// table, read by DeductionValue.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/economy_part.h"
#include "shell/saved_fields.h"
#include "shell/startup.h"

namespace economy {

enum class HelpPanel {
  Hint,
  SpecialHint,
  VideoHint,
  PuzzleSkip,
  MiniGameSkip,
  LevelSkip,
  Walkthrough,
  VideoSolution,
  SpecialObject,
  LockedLevel,
};

enum class Currency { GoldCoins, SkipTickets, GoldKeys };

// No code set, or the code left as it is.
inline constexpr std::int32_t kNoCode = -1;

struct HelpPanelRow {
  HelpPanel panel;
  std::string_view name;
  // The holder made on "Maintitle"; null for the locked-level panel, which
  // is placed on the shell's timeline as `placed`.
  std::shared_ptr<rt::DisplayObject> shell::StartupPart::*holder;
  std::string_view placed;
  // The price field, or null for a constant price.
  std::int32_t EconomyPart::*price;
  std::int32_t fixedPrice;
  Currency currency;
  // Up to three shown-lists (null past the last).
  std::array<rt::ListRef shell::SavedFields::*, 3> shownLists;
  bool shell::SavedFields::*doNotAsk;
  bool freeUnderBooster;
  bool beginnerOffer;
  std::int32_t selectedStateAtOpening;  // kNoCode: left as it is
  std::int32_t levelIdOnGetCoins;       // kNoCode: none
  std::int32_t reofferState;            // kNoCode: none
  // The re-offer: the flag that makes the price count as covered (or null)
  // and the operation that opens the asking panel again (or null).
  bool shell::SavedFields::*unlimited;
  void (EconomyPart::*reopen)();
  // Whether the re-offer finds the asking panel by its visible holder (in
  // the table's order, the later visible one winning).
  bool foundByHolder;
};

using S = shell::SavedFields;
using P = shell::StartupPart;
using E = EconomyPart;

inline constexpr HelpPanelRow kHelpPanels[] = {
    {HelpPanel::Hint, "hint", &P::mcHintPuzzleContainer, {}, &E::REQUIRED_HINT_PUZZLE_COINS, 0,
     Currency::GoldCoins, {&S::SarrShownHint, &S::ZSarrShownHint_Hard, &S::ZSarrShownHint_Medium},
     &S::dontshow_hintvar2, true, true, 7, 7, 2, &S::Infinityhint, nullptr, true},
    {HelpPanel::SpecialHint, "special hint", &P::mcHintPuzzleContainer1, {}, &E::REQUIRED_NEWHINT_PUZZLE_COINS1, 0,
     Currency::GoldCoins, {&S::ZnewSarrShownHint, nullptr, nullptr}, &S::dontshow_hintvar1, false, false, 29, 53,
     29, &S::Infinityhint, &E::HintupdatePanel1, true},
    {HelpPanel::VideoHint, "video hint", &P::mcHintPuzzleContainer1, {}, &E::REQUIRED_NEWVIDEO_COINS, 0,
     Currency::GoldCoins, {&S::ZnewSarrShownHint, nullptr, nullptr}, &S::dontshow_hintvar1, false, false, 29, 53,
     29, &S::Infinityhint, &E::HintupdatePanel1, true},
    {HelpPanel::PuzzleSkip, "puzzle skip", &P::mcSkipPuzzleContainer, {}, &E::REQUIRED_SKIP_PUZZLE_COINS, 0,
     Currency::GoldCoins, {&S::SSKarrShownHint_Hard, &S::SSKarrShownHint_Medium, nullptr}, &S::dontshow_skipvar,
     true, true, kNoCode, 1, 3, &S::Infinityskip, &E::updatePanel, true},
    {HelpPanel::MiniGameSkip, "mini-game skip", &P::mcSkipPuzzleContainer, {}, &E::REQUIRED_SKIP_PUZZLE_COINS, 0,
     Currency::GoldCoins, {&S::SSKarrShownHint_Hard, &S::SSKarrShownHint_Medium, nullptr}, &S::dontshow_skipvar,
     false, false, kNoCode, 1, 3, &S::Infinityskip, &E::updatePanel, false},
    {HelpPanel::LevelSkip, "level skip", &P::mcSkiplevelContainer, {}, nullptr, E::REQUIRED_SKIP_LEVEL_COINS,
     Currency::SkipTickets, {nullptr, nullptr, nullptr}, nullptr, true, false, 10, 18, 4, nullptr, &E::updatelevelPanel, true},
    {HelpPanel::Walkthrough, "walkthrough", &P::mcWalkthrough, {}, &E::REQUIRED_WALKTHROUGH_COINS, 0,
     Currency::GoldCoins, {&S::arrWalkthroughEnabled, nullptr, nullptr}, &S::dontshow_videovar, true, false, 5, 5, 5, nullptr, &E::deductWalkthroughCoins, false},
    {HelpPanel::VideoSolution, "video solution", &P::mcVideoPuzzleContainer, {}, &E::REQUIRED_VIDEO_PUZZLE_COINS, 0,
     Currency::GoldCoins, {&S::arrpuzzvideoEnabled_Hard, &S::arrpuzzvideoEnabled_Medium, nullptr},
     &S::dontshow_puzzlevideovar, true, true, 6, 6, 6, nullptr, &E::deductvideoPuzzleCoins, false},
    {HelpPanel::SpecialObject, "special object", &P::SpecialobjectContainer, {}, &E::REQUIRED_SPECIAL_OBJECT_COINS, 0,
     Currency::GoldCoins, {nullptr, nullptr, nullptr}, nullptr, true, false, kNoCode, 12, kNoCode, nullptr, nullptr, false},
    {HelpPanel::LockedLevel, "locked level", nullptr, "cantUse_Panel", &E::REQUIRED_OPEN_LEVEL_KEYS, 0,
     Currency::GoldKeys, {nullptr, nullptr, nullptr}, nullptr, false, false, kNoCode, kNoCode, kNoCode, nullptr, nullptr, false},
};

// The row of a panel.
constexpr const HelpPanelRow& helpPanel(HelpPanel panel) {
  for (const HelpPanelRow& row : kHelpPanels)
    if (row.panel == panel) return row;
  return kHelpPanels[0];
}

// The panel's price as the economy holds it now.
std::int32_t priceOf(const shell::GameShell& g, const HelpPanelRow& row);
// The balance of the panel's currency.
double balanceOf(const shell::GameShell& g, Currency currency);
// The panel's holder (or placed clip).
std::shared_ptr<rt::DisplayObject> holderOf(shell::GameShell& g, const HelpPanelRow& row);
// The panel's holder as a clip to open; null, and said on the log, when
// "Maintitle" could not make it (the help is then not offered).
std::shared_ptr<rt::MovieClip> openableHolder(shell::GameShell& g, const HelpPanelRow& row);

// The prices that follow the number of completed levels.
struct TieredPrice {
  std::int32_t EconomyPart::*price;
  std::int32_t belowTier;
  std::int32_t fromTier;
};
inline constexpr std::int32_t kPriceTierLevels = 10;
inline constexpr TieredPrice kTieredPrices[] = {
    {&E::REQUIRED_WALKTHROUGH_COINS, 10, 20},
    {&E::REQUIRED_SKIP_PUZZLE_COINS, 10, 20},
    {&E::REQUIRED_VIDEO_PUZZLE_COINS, 5, 10},
    {&E::REQUIRED_HINT_PUZZLE_COINS, 5, 5},
};

// The puzzle-skip price at each opening, by whether the level stands on a
// puzzle label ("zoom51" to "zoom55") and by the completed levels, and what
// a hard-mode skip adds to the level's spent tally whatever the price.
struct PuzzleSkipPrice {
  bool puzzleLabel;
  std::int32_t belowTier;
  std::int32_t fromTier;
  std::int32_t hardModeSpent;
};
inline constexpr PuzzleSkipPrice kPuzzleSkipPrices[] = {
    {true, 10, 20, 25},
    {false, 5, 10, 10},
};
// Whether a level label is one of the puzzle labels of the skip prices.
bool isPuzzleSkipLabel(std::string_view label);
// The level event of a help charge on the level's label: "Level <n> Puzzle
// <k> <what>" on the puzzle labels "zoom51" to "zoom54", else `otherwise`
// after "Level <n> " (nothing when `otherwise` is null).
std::optional<std::string> puzzleEventText(std::int32_t level, std::string_view label, std::string_view what,
                                           const char* otherwise);

// The frame of a reward-multiplier badge `xreward`: 4, 3, 2 for a 4x, 3x, 2x
// multiplier, else 1.
int rewardBadgeFrame(const shell::GameShell& g);

}  // namespace economy
