// The set-ups of level 1's close-up panels, one per row of
// levels/level1/panels.def, and of its item windows, one per row of
// levels/level1/windows.def.
#pragma once

namespace level1 {

class Rgamecontainer1;

#define DH_PANEL(k) void panelln##k##fun2(Rgamecontainer1& level);
#include "levels/level1/panels.def"

#define DH_WINDOW(k) void iner##k##Handler(Rgamecontainer1& level);
#include "levels/level1/windows.def"

}  // namespace level1
