// The rewards' part of the hub: spin wheels, boosters, achievements.
#pragma once

#include "shell/part.h"

namespace rewards {

class RewardsPart : public shell::ShellPart<RewardsPart> {
 public:
};

}  // namespace rewards
