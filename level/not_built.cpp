// Operations of the level container that the shell calls and that are not
// built yet.
#include "level/level_container.h"
#include "runtime/core/not_built.h"

namespace level {

void LevelContainer::removel() { DH_NOT_YET_BUILT("removel"); }
void LevelContainer::gamesound() { DH_NOT_YET_BUILT("gamesound"); }
void LevelContainer::SupFun() { DH_NOT_YET_BUILT("SupFun"); }
void LevelContainer::updateCoins() { DH_NOT_YET_BUILT("updateCoins"); }

}  // namespace level
