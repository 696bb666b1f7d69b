// Level 1's operations that built code calls and that are not built yet: its
// scenes, its rooms' rules and the level content's one-second tick.
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scenes.h"
#include "runtime/core/not_built.h"

namespace level1 {

void zoom1Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom1Handler"); }
void zoom2Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom2Handler"); }
void zoom3Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom3Handler"); }
void zoom5Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom5Handler"); }
void zoom6Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom6Handler"); }
void zoom7Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom7Handler"); }
void zoom51Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom51Handler"); }
void zoom58Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("zoom58Handler"); }
void Rgamecontainer1::moveBtn() { DH_NOT_YET_BUILT("moveBtn"); }
void Rgamecontainer1::updatecheckFun() { DH_NOT_YET_BUILT("updatecheckFun"); }

}  // namespace level1
