#pragma once

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// Offers the window's key presses to its focused widget before its accelerators and
// mnemonics, so a page that uses a shortcut keeps it and the menu only gets the rest.
// Called once the window holds its menu bar: the bar's own key handler on the window
// (F10 opens it) is connected first and keeps running first.
void route_keys_to_focus_first(GtkWindow* window);

} // namespace studio::shell::gtk
