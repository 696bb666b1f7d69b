// The screen the game shows when a packaged movie it cannot start without
// did not load, or the save record could not be read: a dark page with a
// panel that says so and names the movie or file and the reason, one line
// each.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/container.h"

namespace shell {

// The screen's instance name, and that of its text field.
inline constexpr const char* kStartupErrorName = "startupError";
inline constexpr const char* kStartupErrorTextName = "txt";

// A new screen (named kStartupErrorName) that covers the stage and reads
// "The game could not start: ..." followed by the line "MOVIE: REASON".
std::shared_ptr<rt::Container> makeStartupErrorScreen(const std::string& movie, const std::string& reason);

// Adds the line "MOVIE: REASON" below those already on the screen.
void addStartupErrorLine(rt::Container& screen, const std::string& movie, const std::string& reason);

}  // namespace shell
