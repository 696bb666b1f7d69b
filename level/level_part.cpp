/*
 * Names LevelPart and its field table for the included shell/part_fields.inc.
 */
#include "level/level_part.h"
#include "shell/transient_fields.h"

namespace level {

#define DH_PART_CLASS LevelPart
#define DH_PART_TABLE "level/level_fields.def"
#include "shell/part_fields.inc"

}  // namespace level
