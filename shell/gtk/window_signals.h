#pragma once

#include "shell/lifecycle.h"

#include <gtk/gtk.h>
#include <string>

namespace studio::shell::gtk {

// Reports what happens to `window` as window events of the run loop: the size of its content
// area `content` (whenever the content is laid out), its outer position (on configure notices,
// where the window system tells it), focus, scale factor and the desktop's theme, each only when
// it really changed. Reporting ends when the window is destroyed.
void report_window_changes(GtkWindow* window, GtkWidget* content, std::string label,
                           Lifecycle& lifecycle);

} // namespace studio::shell::gtk
