#pragma once

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// A window's content area is the area of its web view, as on a desktop whose menu bar is not
// part of the window: every size and position the page is told of is the web view's, and the
// menu bar above it is part of the window's frame like the title bar.
void set_content_area(GtkWindow* window, GtkWidget* content);

// The content area in the window's client coordinates: the whole client area while the window
// has no content.
GdkRectangle content_rectangle(GtkWindow* window);

// How much taller the window's client area is than its content, from what the widgets around
// the content ask for: what a window record's sizes grow by to become the client area's.
int chrome_height(GtkWindow* window);

} // namespace studio::shell::gtk
