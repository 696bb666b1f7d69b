// Level 1's operations that built code calls and that are not built yet: its
// scenes, its rooms' rules, and the set-ups of close-up panels 3 to 24 and of
// the item windows.
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "levels/level1/scenes.h"
#include "runtime/core/not_built.h"

namespace level1 {

void panelln3fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln3fun2"); }
void panelln4fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln4fun2"); }
void panelln5fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln5fun2"); }
void panelln7fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln7fun2"); }
void panelln8fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln8fun2"); }
void panelln9fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln9fun2"); }
void panelln10fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln10fun2"); }
void panelln11fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln11fun2"); }
void panelln12fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln12fun2"); }
void panelln13fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln13fun2"); }
void panelln14fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln14fun2"); }
void panelln16fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln16fun2"); }
void panelln17fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln17fun2"); }
void panelln18fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln18fun2"); }
void panelln19fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln19fun2"); }
void panelln20fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln20fun2"); }
void panelln21fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln21fun2"); }
void panelln22fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln22fun2"); }
void panelln23fun2(Rgamecontainer1&) { DH_NOT_YET_BUILT("panelln23fun2"); }
void Rgamecontainer1::updatecheckFun() { DH_NOT_YET_BUILT("updatecheckFun"); }

}  // namespace level1
