// Operations of the economy that the start-up walk calls and that are not
// built yet.
#include "economy/economy_part.h"
#include "runtime/core/not_built.h"

namespace economy {

void EconomyPart::DailyRewardCheck() { DH_NOT_YET_BUILT("DailyRewardCheck"); }
void EconomyPart::playerfun() { DH_NOT_YET_BUILT("playerfun"); }
void EconomyPart::gettime() { DH_NOT_YET_BUILT("gettime"); }
void EconomyPart::DaycheckHandler() { DH_NOT_YET_BUILT("DaycheckHandler"); }
void EconomyPart::DailyRewardFun() { DH_NOT_YET_BUILT("DailyRewardFun"); }

// Called by the grants and the help panels.
void EconomyPart::Freeofferfun() { DH_NOT_YET_BUILT("Freeofferfun"); }
void EconomyPart::spinpurchasefun() { DH_NOT_YET_BUILT("spinpurchasefun"); }
void EconomyPart::spinreset() { DH_NOT_YET_BUILT("spinreset"); }

}  // namespace economy
