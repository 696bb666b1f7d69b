// Level 1's scenes that its container's labels lead to and that are not built
// yet, and the level content's one-second tick.
#include "level/rgamecontainer1.h"
#include "runtime/core/not_built.h"

namespace level {

void Rgamecontainer1::main2Handler() { DH_NOT_YET_BUILT("main2Handler"); }
void Rgamecontainer1::zoom1Handler() { DH_NOT_YET_BUILT("zoom1Handler"); }
void Rgamecontainer1::zoom2Handler() { DH_NOT_YET_BUILT("zoom2Handler"); }
void Rgamecontainer1::zoom3Handler() { DH_NOT_YET_BUILT("zoom3Handler"); }
void Rgamecontainer1::zoom5Handler() { DH_NOT_YET_BUILT("zoom5Handler"); }
void Rgamecontainer1::zoom6Handler() { DH_NOT_YET_BUILT("zoom6Handler"); }
void Rgamecontainer1::zoom7Handler() { DH_NOT_YET_BUILT("zoom7Handler"); }
void Rgamecontainer1::zoom51Handler() { DH_NOT_YET_BUILT("zoom51Handler"); }
void Rgamecontainer1::moveBtn() { DH_NOT_YET_BUILT("moveBtn"); }
void Rgamecontainer1::updatecheckFun() { DH_NOT_YET_BUILT("updatecheckFun"); }

}  // namespace level
