// The achievements check: every achievement but the fast first clear (14)
// derived from the saved counts and the completion map, at each entry to the
// title screen and each opening of the achievements panel. It only ever sets
// flags (with their record keys), never lights the new-achievement badge and
// never writes the record itself: the title's counter refresh that follows
// writes it.
#include <cstdint>

#include "level_road/completion_support.h"
#include "level_road/level_road_part.h"
#include "rewards/rewards_part.h"
#include "shell/game_shell.h"

namespace rewards {

namespace {

// The level whose completion earns an achievement, in the check's order.
struct LevelAchievement {
  std::int32_t level;
  int achievement;
};
constexpr LevelAchievement kLevels[] = {{1, 1}, {5, 2}, {15, 3}, {50, 11}, {75, 12}, {95, 13}};

// A count and the least value that earns its achievement, in the check's order.
struct CountAchievement {
  int achievement;
  std::int32_t (*count)(const shell::GameShell&);
  std::int32_t atLeast;
};
const CountAchievement kCounts[] = {
    {4, [](const shell::GameShell& g) { return g.chapcntt1; }, 10},
    {5, [](const shell::GameShell& g) { return g.chapcntt2; }, 20},
    {6, [](const shell::GameShell& g) { return g.keypurchase; }, 1},
    {7, [](const shell::GameShell& g) { return g.coinpurchase; }, 5},
    {8, [](const shell::GameShell& g) { return g.AchievementSilverCoinCount; }, 100},
    {9, [](const shell::GameShell& g) { return g.AchievementSilverCoinCount; }, 500},
    {10, [](const shell::GameShell& g) { return g.AchievementSilverCoinCount; }, 1000},
    {15, [](const shell::GameShell& g) { return g.tcntt; }, 5},
};

void earnQuietly(shell::GameShell& g, int k) {
  if (g.AchievementSuccess[k]) return;
  g.AchievementSuccess[k] = true;
  g.keep(shell::saved::Family::AchievementSuccess, k);
}

}  // namespace

void RewardsPart::AchievementCheck() {
  shell::GameShell& g = shell();
  for (const LevelAchievement& a : kLevels)
    if (g.completionFlag(level_road::gameFlag(a.level))) earnQuietly(g, a.achievement);
  for (const CountAchievement& a : kCounts)
    if (a.count(g) >= a.atLeast) earnQuietly(g, a.achievement);
}

}  // namespace rewards
