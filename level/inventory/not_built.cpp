// Operations of the inventory that built code calls and that are not built
// yet.
#include "level/game_container.h"
#include "runtime/core/not_built.h"

namespace level {

// The press on an inventory slot.
void GameContainer::downFun(rt::Event&) { DH_NOT_YET_BUILT("downFun"); }
void GameContainer::upFun(rt::Event&) { DH_NOT_YET_BUILT("upFun"); }
void GameContainer::upFun1(rt::Event&) { DH_NOT_YET_BUILT("upFun1"); }
// Input of the whole level timeline off and on again.
void GameContainer::enablefalse() { DH_NOT_YET_BUILT("enablefalse"); }
void GameContainer::enabletrue() { DH_NOT_YET_BUILT("enabletrue"); }
void GameContainer::GetLastBox() { DH_NOT_YET_BUILT("GetLastBox"); }
void GameContainer::Groupinerfun() { DH_NOT_YET_BUILT("Groupinerfun"); }
void GameContainer::visiblefalse(std::int32_t) { DH_NOT_YET_BUILT("visiblefalse"); }
void GameContainer::visibletrue(std::int32_t) { DH_NOT_YET_BUILT("visibletrue"); }
void GameContainer::hideinventary() { DH_NOT_YET_BUILT("hideinventary"); }
void GameContainer::InventoryDisplay() { DH_NOT_YET_BUILT("InventoryDisplay"); }
void GameContainer::hiddenboxfun(rt::Event&) { DH_NOT_YET_BUILT("hiddenboxfun"); }
// The bag's message, and a close-up's pick-up registered under its step counter.
void GameContainer::bagfuntxt(rt::Event&) { DH_NOT_YET_BUILT("bagfuntxt"); }
void GameContainer::object_takenfun(const std::shared_ptr<rt::DisplayObject>&, std::int32_t, const std::string&) {
  DH_NOT_YET_BUILT("object_takenfun");
}

}  // namespace level
