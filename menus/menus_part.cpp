/*
 * Expands the shared part_fields.inc for MenusPart over the same field table that the class
 * declaration gives to part_members.inc.
 */
#include "menus/menus_part.h"

#include "runtime/content/class_domain.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "runtime/tween/touch_scroller.h"
#include "shell/transient_fields.h"

namespace menus {

// Both macros must be defined before the include below, which takes its class and table from them.
#define DH_PART_CLASS MenusPart
#define DH_PART_TABLE "menus/menus_fields.def"
#include "shell/part_fields.inc"

}  // namespace menus
