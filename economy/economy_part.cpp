/*
 * Names this class and its field table for the shell's shared include.
 */
#include "economy/economy_part.h"

#include "runtime/loop/event_loop.h"
#include "shell/transient_fields.h"

namespace economy {

#define DH_PART_CLASS EconomyPart
#define DH_PART_TABLE "economy/economy_fields.def"
#include "shell/part_fields.inc"

}  // namespace economy
