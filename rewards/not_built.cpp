// Operations of the rewards that the start-up walk calls and that are not
// built yet.
#include "rewards/rewards_part.h"
#include "runtime/core/not_built.h"

namespace rewards {

void RewardsPart::dailyofferinitTime() { DH_NOT_YET_BUILT("dailyofferinitTime"); }
void RewardsPart::weeklyofferinitTime() { DH_NOT_YET_BUILT("weeklyofferinitTime"); }

// Called by the title screen.
void RewardsPart::AchievementCheck() { DH_NOT_YET_BUILT("AchievementCheck"); }
void RewardsPart::timevis() { DH_NOT_YET_BUILT("timevis"); }
void RewardsPart::timeformat() { DH_NOT_YET_BUILT("timeformat"); }

// Called by the free offer.
void RewardsPart::up30minsuccess() { DH_NOT_YET_BUILT("up30minsuccess"); }
void RewardsPart::up1hrsuccess() { DH_NOT_YET_BUILT("up1hrsuccess"); }

}  // namespace rewards
