/*
 * Both answers rest on the display's backend type alone: false for a Wayland display, true for any
 * other.
 */
#include "shell/gtk/window_system_tells.h"

#include <gdk/gdkwayland.h>

namespace studio::shell::gtk {

bool tells_desktop_places(GdkDisplay* display) {
    return !GDK_IS_WAYLAND_DISPLAY(display);
}

bool tells_minimized(GdkDisplay* display) {
    return !GDK_IS_WAYLAND_DISPLAY(display);
}

} // namespace studio::shell::gtk
