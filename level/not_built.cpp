// Operations of the level container framework that built code calls and that
// are not built yet.
#include <string>

#include "level/game_container.h"
#include "runtime/core/not_built.h"

namespace level {

// The rooms, the puzzle reset and frame, the completion.
void GameContainer::resetHandler() { DH_NOT_YET_BUILT("resetHandler"); }
void GameContainer::congHandler() { DH_NOT_YET_BUILT("congHandler"); }
void GameContainer::enterRoom(std::int32_t room) { DH_NOT_YET_BUILT("main" + std::to_string(room) + "Handler"); }
// The task list.
void GameContainer::funActionTaskCompleted() { DH_NOT_YET_BUILT("funActionTaskCompleted"); }
// The rooms.
void GameContainer::NewClickFun() { DH_NOT_YET_BUILT("NewClickFun"); }

}  // namespace level
