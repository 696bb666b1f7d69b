// Operations of the hints that built code calls and that are not built yet.
#include "level/rgamecontainer1.h"
#include "runtime/core/not_built.h"

namespace level {

void Rgamecontainer1::GlowVisFalseFun() { DH_NOT_YET_BUILT("GlowVisFalseFun"); }

}  // namespace level
