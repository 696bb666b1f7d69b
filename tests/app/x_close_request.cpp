#include "x_close_request.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace test_support {

namespace {
// Xlib's default handler ends the process on an error (a window id that is
// gone): note it instead.
int lastError = 0;
int noteError(::Display*, XErrorEvent* e) {
  lastError = e->error_code;
  return 0;
}
}  // namespace

bool sendCloseRequest(const std::string& display, unsigned long window, std::string* error) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (!x) {
    *error = "cannot open the display " + display;
    return false;
  }
  lastError = 0;
  XErrorHandler before = XSetErrorHandler(noteError);
  const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
  // A window manager sends the message only to a window that lists it.
  Atom* listed = nullptr;
  int count = 0;
  bool takesPart = false;
  if (XGetWMProtocols(x, window, &listed, &count)) {
    for (int i = 0; i < count; ++i) takesPart = takesPart || listed[i] == deleteWindow;
    XFree(listed);
  }
  if (!takesPart) {
    *error = lastError ? "no such window (X error " + std::to_string(lastError) + ")"
                       : "the window does not list WM_DELETE_WINDOW in its WM_PROTOCOLS";
    XCloseDisplay(x);
    XSetErrorHandler(before);
    return false;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(deleteWindow);
  e.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(x, window, False, NoEventMask, &e);
  XSync(x, False);
  XCloseDisplay(x);
  XSetErrorHandler(before);
  if (!sent || lastError) *error = "the close request was not sent (X error " + std::to_string(lastError) + ")";
  return sent != 0 && lastError == 0;
}

}  // namespace test_support
