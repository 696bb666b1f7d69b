// The level road's part of the hub: chapters, level selection, level movies, completion.
#pragma once

#include "shell/part.h"

namespace level_road {

class LevelRoadPart : public shell::ShellPart<LevelRoadPart> {
 public:
};

}  // namespace level_road
