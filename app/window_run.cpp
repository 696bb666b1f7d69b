#include "app/window_run.h"

#include <iostream>

namespace app {

int runWindow(const Options&) {
  std::cerr << "duskhollow: the window is not available in this build; use --headless\n";
  return 2;
}

}  // namespace app
