// The set-ups of level 1's close-up panels, one per row of
// levels/level1/panels.def.
#pragma once

namespace level1 {

class Rgamecontainer1;

#define DH_PANEL(k) void panelln##k##fun2(Rgamecontainer1& level);
#include "levels/level1/panels.def"

}  // namespace level1
