// Operations of the inventory that built code calls and that are not built
// yet.
#include "level/game_container.h"
#include "runtime/core/not_built.h"

namespace level {

void GameContainer::hiddenboxfun(rt::Event&) { DH_NOT_YET_BUILT("hiddenboxfun"); }
void GameContainer::hiddenboxstop() { DH_NOT_YET_BUILT("hiddenboxstop"); }

}  // namespace level
