// The one marker for an operation whose subsystem has not been built yet.
//
// Such an operation is declared under its proper name in its subsystem's
// folder and its body is only this macro, so `grep -rn DH_NOT_YET_BUILT` lists
// every operation still to build. Calling one does nothing but say so once on
// the log.
#pragma once

#include <string>

#include "runtime/core/log.h"

#define DH_NOT_YET_BUILT(name)                                              \
  do {                                                                     \
    static bool dh_not_built_said_ = false;                                \
    if (!dh_not_built_said_) {                                             \
      dh_not_built_said_ = true;                                           \
      rt::log::warn(std::string(name) + " is not built yet");            \
    }                                                                      \
  } while (0)
