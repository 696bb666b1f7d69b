// Level 1's operations that built code calls and that are not built yet: its
// scenes, its rooms' rules, the set-ups of close-up panels 3 to 24 and of the
// item windows, and the level content's one-second tick.
#include "levels/level1/panels.h"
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
void iner1Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner1Handler"); }
void iner2Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner2Handler"); }
void iner3Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner3Handler"); }
void iner4Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner4Handler"); }
void iner5Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner5Handler"); }
void iner6Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner6Handler"); }
void iner7Handler(Rgamecontainer1&) { DH_NOT_YET_BUILT("iner7Handler"); }
void panelln3fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln3fun2"); }
void panelln4fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln4fun2"); }
void panelln5fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln5fun2"); }
void panelln6fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln6fun2"); }
void panelln7fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln7fun2"); }
void panelln8fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln8fun2"); }
void panelln9fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln9fun2"); }
void panelln10fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln10fun2"); }
void panelln15fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln15fun2"); }
void panelln24fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln24fun2"); }
void Rgamecontainer1::rseet() { DH_NOT_YET_BUILT("rseet"); }
void Rgamecontainer1::colfun(rt::Event&) { DH_NOT_YET_BUILT("colfun"); }
void Rgamecontainer1::colfun5(rt::Event&) { DH_NOT_YET_BUILT("colfun5"); }
void Rgamecontainer1::funz24() { DH_NOT_YET_BUILT("funz24"); }
void Rgamecontainer1::mc6afun2() { DH_NOT_YET_BUILT("mc6afun2"); }
void Rgamecontainer1::funz15() { DH_NOT_YET_BUILT("funz15"); }
void Rgamecontainer1::moveBtn() { DH_NOT_YET_BUILT("moveBtn"); }
void Rgamecontainer1::updatecheckFun() { DH_NOT_YET_BUILT("updatecheckFun"); }

}  // namespace level1
