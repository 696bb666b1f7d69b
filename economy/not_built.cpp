// Operations of the economy that the start-up walk calls and that are not
// built yet.
#include "economy/economy_part.h"
#include "runtime/core/not_built.h"

namespace economy {

void EconomyPart::DailyRewardCheck() { DH_NOT_YET_BUILT("DailyRewardCheck"); }
void EconomyPart::playerfun() { DH_NOT_YET_BUILT("playerfun"); }
void EconomyPart::LanSet() { DH_NOT_YET_BUILT("LanSet"); }
void EconomyPart::gettime() { DH_NOT_YET_BUILT("gettime"); }
void EconomyPart::minigamelivesexit(rt::Event&) { DH_NOT_YET_BUILT("minigamelivesexit"); }
void EconomyPart::livesTimeHandler() { DH_NOT_YET_BUILT("livesTimeHandler"); }
void EconomyPart::minigamerewardmultiple() { DH_NOT_YET_BUILT("minigamerewardmultiple"); }
void EconomyPart::onclcikHomebtn7(rt::Event&) { DH_NOT_YET_BUILT("onclcikHomebtn7"); }
void EconomyPart::funminigame() { DH_NOT_YET_BUILT("funminigame"); }
void EconomyPart::calEarnPage() { DH_NOT_YET_BUILT("calEarnPage"); }
void EconomyPart::DaycheckHandler() { DH_NOT_YET_BUILT("DaycheckHandler"); }
void EconomyPart::DailyRewardFun() { DH_NOT_YET_BUILT("DailyRewardFun"); }

// Called by the UI library's bridge.
void EconomyPart::earnCoins(std::int32_t) { DH_NOT_YET_BUILT("earnCoins"); }
void EconomyPart::visiblekeypanell() { DH_NOT_YET_BUILT("visiblekeypanell"); }

// Called by the grants and the help panels.
void EconomyPart::showCoinsPanel(bool) { DH_NOT_YET_BUILT("showCoinsPanel"); }
void EconomyPart::Freeofferfun() { DH_NOT_YET_BUILT("Freeofferfun"); }
void EconomyPart::convertor() { DH_NOT_YET_BUILT("convertor"); }
void EconomyPart::minigameselectionpage() { DH_NOT_YET_BUILT("minigameselectionpage"); }
void EconomyPart::earnCoinsActivity(rt::Event&) { DH_NOT_YET_BUILT("earnCoinsActivity"); }
void EconomyPart::funFrameScript2() { DH_NOT_YET_BUILT("funFrameScript2"); }
void EconomyPart::funFrameScript3() { DH_NOT_YET_BUILT("funFrameScript3"); }
void EconomyPart::mcWatchVideo1fun(rt::Event&) { DH_NOT_YET_BUILT("mcWatchVideo1fun"); }

}  // namespace economy
