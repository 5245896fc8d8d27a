#pragma once

#include <gdk/gdk.h>

namespace studio::shell::gtk {

// What the window system tells its clients. X11 tells all of it. A Wayland compositor places
// every window itself and tells no client where, tells a client of the pointer only while it is
// over one of the client's windows, and never tells a client that its window was minimized.

// Where windows and the pointer are on the desktop.
bool tells_desktop_places(GdkDisplay* display);

// Whether a window is minimized.
bool tells_minimized(GdkDisplay* display);

} // namespace studio::shell::gtk
