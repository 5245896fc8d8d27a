#pragma once

#include "platform/menu.h"

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// Opens the About dialog with what the About item's metadata holds, over `parent` when there is
// one. The dialog closes itself on any answer.
void show_about_dialog(const platform::MenuItem& item, GtkWindow* parent);

} // namespace studio::shell::gtk
