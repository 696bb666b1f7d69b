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
void Rgamecontainer1::updatecheckFun() { DH_NOT_YET_BUILT("updatecheckFun"); }

}  // namespace level1
