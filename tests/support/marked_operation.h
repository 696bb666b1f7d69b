// An operation marked as not built, for the tests of what reaching such an
// operation does once every operation of the game is built.
#pragma once

#include "runtime/core/not_built.h"

namespace test_support {

inline void markedOperation() { DH_NOT_YET_BUILT("markedOperation"); }

}  // namespace test_support
