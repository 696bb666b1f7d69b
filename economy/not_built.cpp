// Operations of the economy that the start-up walk calls and that are not
// built yet.
#include "economy/economy_part.h"
#include "runtime/core/not_built.h"

namespace economy {

void EconomyPart::DailyRewardCheck() { DH_NOT_YET_BUILT("DailyRewardCheck"); }
void EconomyPart::InitAdIronSource() { DH_NOT_YET_BUILT("InitAdIronSource"); }
void EconomyPart::InitAdverts() { DH_NOT_YET_BUILT("InitAdverts"); }
void EconomyPart::LoadInterstitials() { DH_NOT_YET_BUILT("LoadInterstitials"); }
void EconomyPart::ShowInterstitials() { DH_NOT_YET_BUILT("ShowInterstitials"); }
void EconomyPart::Application_Rater_init() { DH_NOT_YET_BUILT("Application_Rater_init"); }
void EconomyPart::consentInformation_checked() { DH_NOT_YET_BUILT("consentInformation_checked"); }
void EconomyPart::playerfun() { DH_NOT_YET_BUILT("playerfun"); }
void EconomyPart::gettime() { DH_NOT_YET_BUILT("gettime"); }
void EconomyPart::DaycheckHandler() { DH_NOT_YET_BUILT("DaycheckHandler"); }
void EconomyPart::R_errorHandler1() { DH_NOT_YET_BUILT("R_errorHandler1"); }
void EconomyPart::HideRew_pop1() { DH_NOT_YET_BUILT("HideRew_pop1"); }
void EconomyPart::DailyRewardFun() { DH_NOT_YET_BUILT("DailyRewardFun"); }

// Called by the UI library's bridge.
void EconomyPart::PuzzleVideoFun() { DH_NOT_YET_BUILT("PuzzleVideoFun"); }
void EconomyPart::rateusFun() { DH_NOT_YET_BUILT("rateusFun"); }

// Called by the grants and the help panels.
void EconomyPart::checkYouHaveEnoughCoins() { DH_NOT_YET_BUILT("checkYouHaveEnoughCoins"); }
void EconomyPart::displayIncentivizedAd() { DH_NOT_YET_BUILT("displayIncentivizedAd"); }
void EconomyPart::Freeofferfun() { DH_NOT_YET_BUILT("Freeofferfun"); }
void EconomyPart::deductspecialobjectCoins() { DH_NOT_YET_BUILT("deductspecialobjectCoins"); }
void EconomyPart::DeductRewardFun(std::int32_t, std::int32_t) { DH_NOT_YET_BUILT("DeductRewardFun"); }

}  // namespace economy
