// Operations of the inventory that built code calls and that are not built
// yet.
#include "level/rgamecontainer1.h"
#include "runtime/core/not_built.h"

namespace level {

// The press on an inventory slot.
void Rgamecontainer1::downFun(rt::Event&) { DH_NOT_YET_BUILT("downFun"); }

}  // namespace level
