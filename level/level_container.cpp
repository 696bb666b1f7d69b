#include "level/level_container.h"

#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace level {

LevelContainer::~LevelContainer() = default;

void SharedObject::clear() {
  if (owner) owner->clean();
}

LevelContainer* runningLevel(shell::GameShell& gs) {
  auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(&gs, "MC1"));
  if (!layer || layer->numChildren() == 0) return nullptr;
  std::shared_ptr<rt::DisplayObject> movie = gs.MainRefMc ? gs.MainRefMc : layer->getChildAt(0);
  return dynamic_cast<LevelContainer*>(rt::partOf(movie, "gamecontainer").get());
}

}  // namespace level
