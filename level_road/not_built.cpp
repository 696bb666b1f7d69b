// Operations of the level road that built code calls and that are not built
// yet.
#include "level_road/level_road_part.h"
#include "runtime/core/not_built.h"

namespace level_road {}  // namespace level_road
