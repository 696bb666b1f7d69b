#include "level/level_container.h"

namespace level {

LevelContainer::~LevelContainer() = default;

}  // namespace level
