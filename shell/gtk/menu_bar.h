#pragma once

#include "shell/menu_item.h"

#include <gtk/gtk.h>

namespace studio::shell::gtk {

// What activating a rendered item does; implemented by the shell.
class MenuActions {
  public:
    virtual ~MenuActions() = default;
    // A predefined item: its role's desktop action (About opens the About dialog).
    virtual void perform_role(const MenuItem& item) = 0;
    // A normal, check or icon item: a menu event with the item's identifier.
    virtual void raise_menu_event(const MenuItem& item) = 0;
};

// Renders the menu as a GTK menu bar whose shortcuts live in `accelerators`. Roles
// without meaning on this desktop (Services, Hide Others, Show All, Bring All to
// Front) stay in the model but are not shown, and the separators they leave
// doubled are collapsed.
GtkWidget* render_menu_bar(const Menu& menu, GtkAccelGroup* accelerators, MenuActions& actions);

} // namespace studio::shell::gtk
