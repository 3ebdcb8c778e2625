/*
 * Finds one window by title and owning process over a short-lived Xlib connection, then measures
 * it or asks it to close. Both public calls open the display, search down from the root window,
 * act on the match and close the connection. With no display or no match they return the default
 * result or false.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Windows come and go while we walk the tree (other tests run beside us):
// a request about a window gone fails quietly instead of ending the process.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

Display* Open() {
  XSetErrorHandler(IgnoreErrors);
  return XOpenDisplay(nullptr);
}

long PidOf(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  // Xlib hands back 32-bit property data as an array of long, even where long is 64 bits, hence
  // the cast below. Without the property the pid stays -1.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                         &type, &format, &count, &after, &data) == Success &&
      data && count == 1 && format == 32)
    pid = *reinterpret_cast<long*>(data);
  if (data) XFree(data);
  return pid;
}

// Depth first, ending at the first match. Window managers often put a client window inside a
// frame, so the root's direct children are not enough.
Window Find(Display* display, Window under, const std::string& title, int pid) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name && PidOf(display, children[i]) == pid) found = children[i];
      XFree(name);
    }
    if (!found) found = Find(display, children[i], title, pid);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

XWindowSeen FindXWindow(const std::string& title, int pid) {
  XWindowSeen seen;
  Display* display = Open();
  if (!display) return seen;
  if (Window window = Find(display, DefaultRootWindow(display), title, pid)) {
    XWindowAttributes attributes;
    Window child;
    // Attributes give a position relative to the parent, so the origin is translated to root
    // coordinates.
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

bool CloseXWindow(const std::string& title, int pid) {
  Display* display = Open();
  if (!display) return false;
  Window window = Find(display, DefaultRootWindow(display), title, pid);
  if (window) {
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    // Only a request: a true result does not mean the window has closed.
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}
