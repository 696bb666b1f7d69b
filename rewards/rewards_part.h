// The rewards' part of the hub: spin wheels, boosters, achievements. Its
// transient fields are in rewards/rewards_fields.def.
#pragma once

#include <cstdint>
#include <memory>

#include "shell/part.h"

namespace rt {
class Timer;
}

namespace rewards {

class RewardsPart : public shell::ShellPart<RewardsPart> {
 public:
  static constexpr const char* kPartName = "rewards::RewardsPart";

#define DH_PART_TABLE "rewards/rewards_fields.def"
#include "shell/part_members.inc"

  // ---- the start-up's calls of the rewards, not built yet ----
  // Attach the daily or the weekly booster tick to the shared one-second
  // timer and start it.
  void dailyofferinitTime();
  void weeklyofferinitTime();
};

}  // namespace rewards
