#include "level/level_container.h"

#include "runtime/core/not_built.h"

namespace level {

LevelContainer::~LevelContainer() = default;

void LevelContainer::SupFun() { DH_NOT_YET_BUILT("SupFun"); }

void LevelContainer::updateCoins() { DH_NOT_YET_BUILT("updateCoins"); }

}  // namespace level
