/*
 * Applies the shell's shared field code to LevelRoadPart's own field table.
 */
#include "level_road/level_road_part.h"

#include "runtime/content/class_domain.h"
#include "runtime/display/display_object.h"
#include "shell/transient_fields.h"

namespace level_road {

#define DH_PART_CLASS LevelRoadPart
// Keep this the same table the header expands into members.
#define DH_PART_TABLE "level_road/level_road_fields.def"
#include "shell/part_fields.inc"

}  // namespace level_road
