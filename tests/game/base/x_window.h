// Another program's top-level window on the X display, as a window manager
// sees it. Kept apart from the tests because Xlib's macros clash with them.
#pragma once

#include <string>

struct XWindowSeen {
  bool found = false;
  int x = 0, y = 0, width = 0, height = 0;  // client area, on the root window
};

// The window titled title of the process pid (by its _NET_WM_PID), if it is
// there now. Other tests may show windows of the same title at once.
XWindowSeen FindXWindow(const std::string& title, int pid);
// Asks that window to close (WM_DELETE_WINDOW); false when it is not there.
bool CloseXWindow(const std::string& title, int pid);
