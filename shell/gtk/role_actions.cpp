/*
 * Carries out a menu role on the active window and hands back what the shell must do itself.
 * Editing roles are tried first and end there; the others go through the second switch, where Quit
 * and a Close Window that has a window return a request. A null `active` turns the window-bound
 * roles into no-ops, while Hide works from `windows` instead.
 */
#include "shell/gtk/role_actions.h"

#include "platform/predefined_role.h"
#include "shell/gtk/about_dialog.h"

#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

namespace {

// WebKit names its editing commands by text; nothing for the other roles.
const char* editing_command(platform::PredefinedRole role) {
    using enum platform::PredefinedRole;
    switch (role) {
    case Copy:
        return WEBKIT_EDITING_COMMAND_COPY;
    case Cut:
        return WEBKIT_EDITING_COMMAND_CUT;
    case Paste:
        return WEBKIT_EDITING_COMMAND_PASTE;
    case SelectAll:
        return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    case Undo:
        return WEBKIT_EDITING_COMMAND_UNDO;
    case Redo:
        return WEBKIT_EDITING_COMMAND_REDO;
    default:
        return nullptr;
    }
}

} // namespace

RoleRequest perform_predefined_role(const platform::MenuItem& item, ShellWindow* active,
                                    const ShellWindows& windows) {
    // The item must carry a role: the value is dereferenced without a test.
    const auto role = *item.role();
    GtkWindow* window = active ? active->window() : nullptr;
    if (auto command = editing_command(role)) {
        auto* focus = window ? gtk_window_get_focus(window) : nullptr;
        // Focus may be on another widget, such as the menu bar, which knows none of these
        // commands.
        if (focus && WEBKIT_IS_WEB_VIEW(focus))
            webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(focus), command);
        // An editing role ends here even when nothing was executed.
        return RoleRequest::None;
    }
    using enum platform::PredefinedRole;
    switch (role) {
    case About:
        show_about_dialog(item, window);
        break;
    case Quit:
        return RoleRequest::Quit;
    case CloseWindow:
        if (window)
            return RoleRequest::CloseActiveWindow;
        break;
    case Minimize:
        if (window)
            gtk_window_iconify(window);
        break;
    case Maximize:
        if (window) {
            if (gtk_window_is_maximized(window))
                gtk_window_unmaximize(window);
            else
                gtk_window_maximize(window);
        }
        break;
    case Fullscreen:
        // The GdkWindow exists only once the window is realized; before that there is no state to
        // toggle. GTK 3 has no getter for fullscreen, so the state is read from GDK.
        if (auto* gdk = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr) {
            if (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN)
                gtk_window_unfullscreen(window);
            else
                gtk_window_fullscreen(window);
        }
        break;
    case Hide:
        for (const auto& [label, each] : windows)
            gtk_window_iconify(each->window());
        break;
    default:
        break;
    }
    return RoleRequest::None;
}

} // namespace studio::shell::gtk
