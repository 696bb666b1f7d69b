// A window manager's close request, sent over Xlib: the WM_DELETE_WINDOW
// client message of the WM_PROTOCOLS the window takes part in. (Destroying
// the window, as `xdotool windowclose` does, is not a close request.)
// Kept apart from the tests so that Xlib's macros stay out of them.
#pragma once

#include <string>

namespace test_support {

// Asks the window to close, as a window manager would. False with the
// reason when the display cannot be reached or the window does not take
// part in WM_DELETE_WINDOW.
bool sendCloseRequest(const std::string& display, unsigned long window, std::string* error);

}  // namespace test_support
