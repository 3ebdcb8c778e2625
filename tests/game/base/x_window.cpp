#include "x_window.h"

#include <X11/Xlib.h>

namespace {

Window Find(Display* display, Window under, const std::string& title) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    if (!found) found = Find(display, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

XWindowSeen FindXWindow(const std::string& title) {
  XWindowSeen seen;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return seen;
  if (Window window = Find(display, DefaultRootWindow(display), title)) {
    XWindowAttributes attributes;
    Window child;
    if (XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &seen.x, &seen.y, &child)) {
      seen.found = true;
      seen.width = attributes.width;
      seen.height = attributes.height;
    }
  }
  XCloseDisplay(display);
  return seen;
}

bool CloseXWindow(const std::string& title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window window = Find(display, DefaultRootWindow(display), title);
  if (window) {
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}
