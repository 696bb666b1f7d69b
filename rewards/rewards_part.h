// The rewards' part of the hub: spin wheels, boosters, achievements.
#pragma once

#include "shell/part.h"

namespace rewards {

class RewardsPart : public shell::ShellPart<RewardsPart> {
 public:
  // ---- the start-up's calls of the rewards, not built yet ----
  // Attach the daily or the weekly booster tick to the shared one-second
  // timer and start it.
  void dailyofferinitTime();
  void weeklyofferinitTime();
};

}  // namespace rewards
