// Operations of the level container framework that built code calls and that
// are not built yet.
#include "level/level_container.h"
#include "level/rgamecontainer1.h"
#include "runtime/core/not_built.h"

namespace level {

void LevelContainer::SupFun() { DH_NOT_YET_BUILT("SupFun"); }
void LevelContainer::updateCoins() { DH_NOT_YET_BUILT("updateCoins"); }

// The in-level set-up, the rooms, the puzzle reset and frame, the completion.
void Rgamecontainer1::resetHandler() { DH_NOT_YET_BUILT("resetHandler"); }
void Rgamecontainer1::congHandler() { DH_NOT_YET_BUILT("congHandler"); }
void Rgamecontainer1::main1Handler() { DH_NOT_YET_BUILT("main1Handler"); }
void Rgamecontainer1::main3Handler() { DH_NOT_YET_BUILT("main3Handler"); }
void Rgamecontainer1::main4Handler() { DH_NOT_YET_BUILT("main4Handler"); }
void Rgamecontainer1::main5Handler() { DH_NOT_YET_BUILT("main5Handler"); }
void Rgamecontainer1::main6Handler() { DH_NOT_YET_BUILT("main6Handler"); }
void Rgamecontainer1::main7Handler() { DH_NOT_YET_BUILT("main7Handler"); }
void Rgamecontainer1::main8Handler() { DH_NOT_YET_BUILT("main8Handler"); }
void Rgamecontainer1::zoom58Handler() { DH_NOT_YET_BUILT("zoom58Handler"); }
// The task list.
void Rgamecontainer1::funActionTaskCompleted() { DH_NOT_YET_BUILT("funActionTaskCompleted"); }
// The rooms.
void Rgamecontainer1::NewClickFun() { DH_NOT_YET_BUILT("NewClickFun"); }

}  // namespace level
