#pragma once

#include "platform/menu.h"

#include <gtk/gtk.h>
#include <memory>

namespace studio::shell::gtk {

// What activating a rendered item does; implemented by the shell.
class MenuActions {
  public:
    virtual ~MenuActions() = default;
    // A predefined item: its role's desktop action (About opens the About dialog).
    virtual void perform_role(const platform::MenuItem& item) = 0;
    // A normal, check or icon item: a menu event with the item's identifier.
    virtual void raise_menu_event(const platform::MenuItem& item) = 0;
};

// Shows the children of `node` in `shell` (a menu bar or a menu) and keeps them up to date
// with every later change of the model until `shell` is destroyed or shows another node.
// Shortcuts go to `accelerators`. Roles without meaning on this desktop (Services, Hide Others,
// Show All, Bring All to Front) stay in the model but are not shown, and the separators they
// leave doubled are collapsed.
void show_menu(GtkWidget* shell, std::shared_ptr<platform::MenuNode> node,
               GtkAccelGroup* accelerators, MenuActions& actions);

} // namespace studio::shell::gtk
