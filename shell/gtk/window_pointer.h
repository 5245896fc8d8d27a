#pragma once

#include "platform/geometry.h"
#include "support/result.h"

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// The pointer `device` relative to the top-left corner of `window`'s content area, in physical
// pixels, while it is over the window (its title bar included, above the content area); fails
// with "failed to get cursor position" while it is anywhere else. This is what a Wayland
// compositor tells a client of the pointer.
Result<platform::CursorPosition> pointer_over_window(GtkWindow* window, GdkDevice* device);

} // namespace studio::shell::gtk
