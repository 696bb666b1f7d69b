// The window run of the game: the real clock, the desktop services, SDL2.
#pragma once

#include "app/options.h"

namespace app {

// Runs until the window is closed; returns the exit status.
int runWindow(const Options& options);

}  // namespace app
