// Application versions compared as decimal numbers: a text that does not
// read as one number (empty, or with two dots) is never older.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

#include "shell/game_shell.h"

namespace menus {

// A version text as a number; NaN for text that is none.
inline double versionNumber(const std::string& text) {
  if (text.empty()) return std::nan("");
  char* end = nullptr;
  const double n = std::strtod(text.c_str(), &end);
  return end && *end == '\0' ? n : std::nan("");
}

// The running version is below the latest the remote configuration names.
inline bool newerVersionWaits(const shell::GameShell& g, const std::string& latest) {
  return versionNumber(g.CurrentVer) < versionNumber(latest);
}

}  // namespace menus
