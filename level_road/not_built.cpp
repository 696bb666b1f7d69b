// Operations of the level road that built code calls and that are not built
// yet.
#include "level_road/level_road_part.h"
#include "runtime/core/not_built.h"

namespace level_road {

void LevelRoadPart::TaskcompletedFun2() { DH_NOT_YET_BUILT("TaskcompletedFun2"); }
void LevelRoadPart::CheckGameValidate() { DH_NOT_YET_BUILT("CheckGameValidate"); }
void LevelRoadPart::Llod3() { DH_NOT_YET_BUILT("Llod3"); }
void LevelRoadPart::onclcikHomebtn(rt::Event&) { DH_NOT_YET_BUILT("onclcikHomebtn"); }
void LevelRoadPart::onclcikmcearn1(rt::Event&) { DH_NOT_YET_BUILT("onclcikmcearn1"); }
void LevelRoadPart::onclcikmcearn13(rt::Event&) { DH_NOT_YET_BUILT("onclcikmcearn13"); }
void LevelRoadPart::FromccodeNplayagnfn() { DH_NOT_YET_BUILT("FromccodeNplayagnfn"); }
// Titlecontinuefun1 with a level loaded: the level shown again and handed
// over in the new language.
void LevelRoadPart::continueIntoLevel() { DH_NOT_YET_BUILT("Titlecontinuefun1 (into the running level)"); }

// Called by the UI library's bridge and title page.
void LevelRoadPart::MainMenu() { DH_NOT_YET_BUILT("MainMenu"); }
void LevelRoadPart::langfun() { DH_NOT_YET_BUILT("langfun"); }
void LevelRoadPart::EarnPanelFun() { DH_NOT_YET_BUILT("EarnPanelFun"); }
void LevelRoadPart::EarnPanelFun1() { DH_NOT_YET_BUILT("EarnPanelFun1"); }
void LevelRoadPart::EarnPanelFun2() { DH_NOT_YET_BUILT("EarnPanelFun2"); }
void LevelRoadPart::EarnPanelFun3() { DH_NOT_YET_BUILT("EarnPanelFun3"); }

}  // namespace level_road
