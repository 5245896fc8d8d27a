/*
 * Builds a tree of GTK menu widgets from the menu model, once, and routes activations back to
 * MenuActions. render_menu filters and appends the items of one level, and render_item makes each
 * widget and calls render_menu again for a submenu. All levels share one accelerator group. Later
 * changes to the model do not reach the widgets, but toggling a check item is written back to the
 * model.
 */
#include "shell/gtk/menu_bar.h"

#include <memory>

namespace studio::shell::gtk {

namespace {

bool shown_on_this_desktop(const MenuItem& item) {
    const auto role = item.role();
    return !role || (*role != PredefinedRole::Services && *role != PredefinedRole::HideOthers &&
                     *role != PredefinedRole::ShowAll && *role != PredefinedRole::BringAllToFront);
}

bool is_separator(const MenuItem& item) {
    return item.role() == PredefinedRole::Separator;
}

// Maps the model's modifiers to desktop ones first, then to GDK bits: Ctrl with Shift gives 4 | 1
// = 5.
GdkModifierType gdk_modifiers(Modifier modifiers) {
    const auto desktop = static_cast<std::uint8_t>(desktop_modifiers(modifiers));
    int mask = 0;
    if (desktop & static_cast<std::uint8_t>(DesktopModifier::Ctrl))
        mask |= GDK_CONTROL_MASK;
    if (desktop & static_cast<std::uint8_t>(DesktopModifier::Shift))
        mask |= GDK_SHIFT_MASK;
    if (desktop & static_cast<std::uint8_t>(DesktopModifier::Alt))
        mask |= GDK_MOD1_MASK;
    return static_cast<GdkModifierType>(mask);
}

// User data of one "activate" handler. It shares ownership of the item, but only points at the
// actions, which must outlive the widgets.
struct Activation {
    std::shared_ptr<MenuItem> item;
    MenuActions* actions;
};

void on_activate(GtkMenuItem* widget, gpointer data) {
    auto* activation = static_cast<Activation*>(data);
    auto& item = *activation->item;
    // A shortcut arrives here too, since accelerators are bound to the same "activate" signal as a
    // click.
    switch (item.kind()) {
    case MenuItemKind::Predefined:
        activation->actions->perform_role(item);
        break;
    case MenuItemKind::Check:
        // GTK has already toggled the widget; the model follows it.
        item.set_checked(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(widget)));
        activation->actions->raise_menu_event(item);
        break;
    case MenuItemKind::Normal:
    case MenuItemKind::Icon:
        activation->actions->raise_menu_event(item);
        break;
    case MenuItemKind::Submenu:
        break;
    }
}

GtkWidget* render_item(const std::shared_ptr<MenuItem>& item, GtkAccelGroup* accelerators,
                       MenuActions& actions);

GtkWidget* render_menu(const std::vector<std::shared_ptr<MenuItem>>& items, GtkWidget* container,
                       GtkAccelGroup* accelerators, MenuActions& actions) {
    // Starting as if a separator came before drops leading separators.
    bool last_was_separator = true;
    GtkWidget* trailing_separator = nullptr;
    for (const auto& item : items) {
        // Hidden items are skipped without touching last_was_separator, so separators on both
        // sides of one collapse. About, separator, Services, separator, Hide Others first keeps
        // one separator, which is then removed as trailing, leaving About alone.
        if (!shown_on_this_desktop(*item))
            continue;
        if (is_separator(*item) && last_was_separator)
            continue;
        auto* widget = render_item(item, accelerators, actions);
        gtk_menu_shell_append(GTK_MENU_SHELL(container), widget);
        last_was_separator = is_separator(*item);
        trailing_separator = last_was_separator ? widget : nullptr;
    }
    // Whether a separator is the last shown item is known only after the loop, so it is appended
    // first and destroyed here, which also takes it out of the container.
    if (trailing_separator)
        gtk_widget_destroy(trailing_separator);
    return container;
}

GtkWidget* render_item(const std::shared_ptr<MenuItem>& item, GtkAccelGroup* accelerators,
                       MenuActions& actions) {
    if (is_separator(*item))
        return gtk_separator_menu_item_new();
    GtkWidget* widget = item->kind() == MenuItemKind::Check
                            ? gtk_check_menu_item_new_with_label(item->text().c_str())
                            : gtk_menu_item_new_with_label(item->text().c_str());
    // Set before the handler is connected: changing the state emits "activate", which would
    // otherwise raise a menu event while rendering.
    if (item->kind() == MenuItemKind::Check)
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item->checked());
    gtk_widget_set_sensitive(widget, item->enabled());
    if (item->kind() == MenuItemKind::Submenu) {
        auto* submenu = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(submenu), accelerators);
        render_menu(item->children(), submenu, accelerators, actions);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
        // Submenus return before the accelerator and handler are set up, so opening one raises no
        // event.
        return widget;
    }
    if (const auto& accelerator = item->accelerator()) {
        const guint key = gdk_keyval_from_name(accelerator->key.c_str());
        const auto modifiers = gdk_modifiers(accelerator->modifiers);
        // An unknown key name yields GDK_KEY_VoidSymbol; such an item, or one with an invalid
        // combination, is still shown and clickable, just without a shortcut.
        if (key != GDK_KEY_VoidSymbol && gtk_accelerator_valid(key, modifiers))
            gtk_widget_add_accelerator(widget, "activate", accelerators, key, modifiers,
                                       GTK_ACCEL_VISIBLE);
    }
    // GLib runs the deleter when the handler goes, at the latest with the widget, which releases
    // the item.
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(on_activate), new Activation{item, &actions},
        [](gpointer data, GClosure*) { delete static_cast<Activation*>(data); }, GConnectFlags(0));
    return widget;
}

} // namespace

GtkWidget* render_menu_bar(const Menu& menu, GtkAccelGroup* accelerators, MenuActions& actions) {
    return render_menu(menu.items, gtk_menu_bar_new(), accelerators, actions);
}

} // namespace studio::shell::gtk
