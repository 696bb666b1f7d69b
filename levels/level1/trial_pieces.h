// The six pieces of iner4's trial, the tray's pieces in order (piece 1 the
// right one): each piece's step counter, 1 once dropped, 2 once its failure
// has been shown.
#pragma once

#include "levels/level1/rgamecontainer1.h"

namespace level1 {

inline constexpr level::IntKey kTrialPieces[] = {key::puzzle71, key::puzzle72, key::puzzle73,
                                                 key::puzzle74, key::puzzle75, key::puzzle76};

}  // namespace level1
