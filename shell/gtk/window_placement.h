#pragma once

#include "platform/windows.h"

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// Reads where `window` is on the desktop and the size of its whole frame into `state`, as far as
// the window system tells them. `content` is the content area in the window's coordinates and
// `scale` the window's scale factor.
//
// On X11 the positions are desktop coordinates and the frame is the window manager's. A Wayland
// compositor keeps every window's place to itself, so both positions stay unknown there; the
// frame is known where the program draws it itself (its own title bar, the shadow around it
// not counted) or where the window has none.
void read_window_placement(GtkWindow* window, const GdkRectangle& content, int scale,
                           platform::WindowState& state);

} // namespace studio::shell::gtk
