// Operations of the inventory that built code calls and that are not built
// yet.
#include "level/game_container.h"
#include "runtime/core/not_built.h"

namespace level {

}  // namespace level
