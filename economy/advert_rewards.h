// What a watched rewarded advert pays, as one table: for each panel that a
// watch-advert press may come from, in the order they are tested, how to
// find it open and what its reward pays. The first row whose panel is open
// (and, for every row but the earn page's, the earn page not open) is the
// row of the press; the reward pays it while that panel is still open.
//
// Rows 1 to 9 are the panels the reward dispatch has always paid; rows 10 to
// 12 are the watch-advert entries that otherwise paid nothing (the special
// object panel, the level HUD's hint panel, the mini-game page alone).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "economy/economy_part.h"

namespace rt {
class DisplayObject;
}

namespace economy {

enum class AdPayment {
  GoldKeyAndUnlock,  // gold keys + 1 x M, save, refresh, the locked level opened when the keys suffice
  HelpCoins,         // videoseen, gold coins + 5 x M, save, refresh, re-offer
  HintCoins,         // as HelpCoins, then the hint panel's offer-frame count
  SkipCoins,         // as HelpCoins, with the skip price set to 10 before the re-offer
  VideoCount,        // videoseen, one count toward a video credit (every fourth pays one), save, refresh, re-offer
  ClaimPopup,        // the claim pop-up: 5 gold coins x M, or 1 gold key x M on the keys tab
  ClaimCoins,        // the claim pop-up on its coin look
  FreeSpin,          // one free spin of the free wheel
};

struct AdRewardRow {
  std::int32_t number;
  std::string_view name;
  // The panel of the row, or null when it is not made (or no level runs).
  std::shared_ptr<rt::DisplayObject> (*panel)(shell::GameShell& g);
  // The row holds only while the earn page is not open.
  bool earnPageHidden;
  AdPayment payment;
};

extern const AdRewardRow kAdRewardRows[12];

// The row of the panels open now, or null when none is.
const AdRewardRow* openAdRewardRow(shell::GameShell& g);
// The row with this number, or null.
const AdRewardRow* adRewardRow(std::int32_t number);
// Whether the row's panel is open now (the earn-page condition included).
bool adRewardRowOpen(shell::GameShell& g, const AdRewardRow& row);

// The RewardMultiplier: 4, 3, 2 by the highest owned of rewards4X,
// rewards3X, rewards2X, else 1.
std::int32_t rewardMultiplier(const shell::GameShell& g);

}  // namespace economy
