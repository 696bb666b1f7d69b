// Operations of the level road that built code calls and that are not built
// yet.
#include "level_road/level_road_part.h"
#include "runtime/core/not_built.h"

namespace level_road {

void LevelRoadPart::FromccodeNplayagnfn() { DH_NOT_YET_BUILT("FromccodeNplayagnfn"); }
void LevelRoadPart::shared_object(std::int32_t, std::int32_t) { DH_NOT_YET_BUILT("shared_object"); }

}  // namespace level_road
