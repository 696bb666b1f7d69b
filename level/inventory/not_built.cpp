// Operations of the inventory that built code calls and that are not built
// yet.
#include "level/rgamecontainer1.h"
#include "runtime/core/not_built.h"

namespace level {

// The press on an inventory slot.
void Rgamecontainer1::downFun(rt::Event&) { DH_NOT_YET_BUILT("downFun"); }
void Rgamecontainer1::upFun(rt::Event&) { DH_NOT_YET_BUILT("upFun"); }
void Rgamecontainer1::upFun1(rt::Event&) { DH_NOT_YET_BUILT("upFun1"); }
// Input of the whole level timeline off and on again.
void Rgamecontainer1::enablefalse() { DH_NOT_YET_BUILT("enablefalse"); }
void Rgamecontainer1::enabletrue() { DH_NOT_YET_BUILT("enabletrue"); }
void Rgamecontainer1::GetLastBox() { DH_NOT_YET_BUILT("GetLastBox"); }
void Rgamecontainer1::Groupinerfun() { DH_NOT_YET_BUILT("Groupinerfun"); }
void Rgamecontainer1::visiblefalse(std::int32_t) { DH_NOT_YET_BUILT("visiblefalse"); }
void Rgamecontainer1::visibletrue(std::int32_t) { DH_NOT_YET_BUILT("visibletrue"); }
void Rgamecontainer1::hideinventary() { DH_NOT_YET_BUILT("hideinventary"); }
void Rgamecontainer1::InventoryDisplay() { DH_NOT_YET_BUILT("InventoryDisplay"); }
void Rgamecontainer1::hiddenboxfun(rt::Event&) { DH_NOT_YET_BUILT("hiddenboxfun"); }

}  // namespace level
