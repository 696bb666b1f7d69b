// Operations of the level container framework that built code calls and that
// are not built yet.
#include "level/game_container.h"
#include "runtime/core/not_built.h"

namespace level {

// The puzzle reset and frame, the completion.
void GameContainer::resetHandler() { DH_NOT_YET_BUILT("resetHandler"); }
void GameContainer::congHandler() { DH_NOT_YET_BUILT("congHandler"); }
// The special-object panel's answer.
void GameContainer::specialobjectsucees() { DH_NOT_YET_BUILT("specialobjectsucees"); }

}  // namespace level
