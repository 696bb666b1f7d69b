/*
 * Hands part_fields.inc the class and the field table through two macros set before it.
 */
#include "rewards/rewards_part.h"

#include "runtime/loop/event_loop.h"
#include "shell/transient_fields.h"

namespace rewards {

#define DH_PART_CLASS RewardsPart
#define DH_PART_TABLE "rewards/rewards_fields.def"
#include "shell/part_fields.inc"

}  // namespace rewards
