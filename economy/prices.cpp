// The help prices, the reading of the panel table, and the reward badge.
#include "economy/advert_rewards.h"
#include "economy/help_panels.h"
#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

// Copies one column of kTieredPrices into the price members through member pointers. The members
// keep those values until this runs again, so a change of LearderValue across kPriceTierLevels
// does not reach them by itself.
void EconomyPart::DeductionValue() {
  const bool upperTier = shell().LearderValue >= kPriceTierLevels;
  for (const TieredPrice& row : kTieredPrices) this->*row.price = upperTier ? row.fromTier : row.belowTier;
}

// A row without a member pointer carries its own fixedPrice; otherwise the member is read at the
// moment of the call, so a price set just before is the one returned.
std::int32_t priceOf(const shell::GameShell& g, const HelpPanelRow& row) {
  if (!row.price) return row.fixedPrice;
  return static_cast<const EconomyPart&>(g).*row.price;
}

double balanceOf(const shell::GameShell& g, Currency currency) {
  switch (currency) {
    case Currency::GoldCoins: return g.NewTotalHintCount;
    case Currency::SkipTickets: return g.NewTotalSkipCount;
    case Currency::GoldKeys: return g.NewTotalKeyCount;
  }
  return 0;
}

std::shared_ptr<rt::DisplayObject> holderOf(shell::GameShell& g, const HelpPanelRow& row) {
  if (row.holder) return static_cast<shell::StartupPart&>(g).*row.holder;
  return g.getChildByName(std::string(row.placed));
}

std::shared_ptr<rt::MovieClip> openableHolder(shell::GameShell& g, const HelpPanelRow& row) {
  auto holder = std::dynamic_pointer_cast<rt::MovieClip>(holderOf(g, row));
  if (!holder) rt::log::warn("the " + std::string(row.name) + " panel was not made; its help is not offered");
  return holder;
}

bool isPuzzleSkipLabel(std::string_view label) {
  // The length test comes first, so label[5] exists when it is read: "zoom53" passes, "zoom5" and
  // "zoom56" do not.
  return label.size() == 6 && label.substr(0, 5) == "zoom5" && label[5] >= '1' && label[5] <= '5';
}

// Level 12 at "zoom53" with "Skiped" gives "Level 12 Puzzle 3 Skiped". "zoom55" counts as a skip
// label above but takes the otherwise text here; the result is empty only when otherwise is null.
std::optional<std::string> puzzleEventText(std::int32_t level, std::string_view label, std::string_view what,
                                           const char* otherwise) {
  const std::string prefix = "Level " + std::to_string(level) + " ";
  if (label.size() == 6 && label.substr(0, 5) == "zoom5" && label[5] >= '1' && label[5] <= '4')
    return prefix + "Puzzle " + std::string(1, label[5]) + " " + std::string(what);
  if (!otherwise) return std::nullopt;
  return prefix + otherwise;
}

int rewardBadgeFrame(const shell::GameShell& g) { return rewardMultiplier(g); }

}  // namespace economy
