#pragma once

#include "context/window_record.h"
#include "shell/gtk/desktop_theme.h"

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// Gives `window` the title, sizes, place and states a window record asks for. The record's sizes
// are the content area's; the client area is `chrome` taller. A record that fixes the theme fixes
// it for the whole program through `theme`.
void apply_window_record(GtkWindow* window, const context::WindowRecord& record, int chrome,
                         DesktopThemeFollower& theme);

} // namespace studio::shell::gtk
