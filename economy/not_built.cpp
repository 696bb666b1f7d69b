// Operations of the economy that the start-up walk calls and that are not
// built yet.
#include "economy/economy_part.h"
#include "runtime/core/not_built.h"

namespace economy {

}  // namespace economy
