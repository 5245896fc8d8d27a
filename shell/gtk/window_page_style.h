#pragma once

#include "shell/offline_page.h"

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// The colours and font of the GTK theme as `widget` is drawn, for the program's own pages.
PageStyle window_page_style(GtkWidget* widget);

} // namespace studio::shell::gtk
