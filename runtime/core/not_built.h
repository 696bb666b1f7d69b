// The one marker for an operation whose subsystem has not been built yet.
//
// Such an operation is declared under its proper name in its subsystem's
// folder and its body is only this macro, so `grep -rn DH_NOT_YET_BUILT` lists
// every operation still to build. Calling one does nothing but say so on the
// log: at warning level on its first call in a run, at debug level on every
// later call of that run. A run is one start of the game (the application
// calls rt::notBuiltNewRun as it starts; the headless driver's restart starts
// a new one), so a repeated call is never silent and each run says it once.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/core/log.h"

namespace rt {

// Starts a new run: every marked operation warns again on its next call.
void notBuiltNewRun();

// The marker's body: `lastRun` is the marked operation's own record of the
// run in which it last warned (0: never).
void notBuiltCalled(std::uint64_t& lastRun, std::string_view name);

}  // namespace rt

#define DH_NOT_YET_BUILT(name)                    \
  do {                                            \
    static std::uint64_t dh_not_built_run_ = 0;   \
    ::rt::notBuiltCalled(dh_not_built_run_, name); \
  } while (0)
