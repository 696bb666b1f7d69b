// The handlers of level 1's own scenes, one per row of levels/level1/scenes.def.
#pragma once

namespace level1 {

class Rgamecontainer1;

#define DH_SCENE(label, kind) void label##Handler(Rgamecontainer1& level);
#include "levels/level1/scenes.def"

}  // namespace level1
