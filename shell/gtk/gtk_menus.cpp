#include "shell/gtk/gtk_menus.h"

#include "shell/gtk/content_area.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/main_loop.h"
#include "shell/gtk/owned_callback.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace studio::shell::gtk {

namespace {

// One open pop-up, until it has closed and whatever was chosen in it has been activated. Its
// menu's handlers hold it until it is finished.
struct OpenPopup {
    GObjectPtr<GtkWidget> menu;
    // Its own group shows the items' shortcuts without making them keys of the window.
    GObjectPtr<GtkAccelGroup> accelerators;
    std::function<void()> closed;
    std::vector<gulong> handlers;
    bool finishing = false;

    void finish() {
        for (const gulong handler : std::exchange(handlers, {}))
            g_signal_handler_disconnect(menu.get(), handler);
        gtk_widget_destroy(menu.get());
        menu.reset();
        std::exchange(closed, nullptr)();
    }
};

// GTK deactivates the menu before it activates the chosen item, so the answer waits for the
// loop to come round: by then the activation has been handed on.
void popup_closed(const std::shared_ptr<OpenPopup>& popup) {
    if (popup->finishing)
        return;
    popup->finishing = true;
    post([popup] { popup->finish(); }, PostPriority::Idle);
}

std::shared_ptr<platform::MenuItem> top_level_submenu(const platform::Menu& menu,
                                                      std::string_view id) {
    for (const auto& item : menu.children())
        if (item->id() == id && item->kind() == platform::MenuKind::Submenu)
            return item;
    return nullptr;
}

} // namespace

GtkMenus::GtkMenus(platform::DefaultMenuSource source, MenuActions& actions,
                   const ShellWindows& windows)
    : m_source(std::move(source)), m_actions(actions), m_windows(windows) {}

void GtkMenus::show_app_menu(GtkWidget* bar, GtkAccelGroup* accelerators) {
    if (m_app_menu)
        show_menu(bar, m_app_menu, accelerators, m_actions);
}

std::shared_ptr<platform::Menu> GtkMenus::create_default() {
    return platform::build_default_menu(m_source);
}

std::shared_ptr<platform::Menu> GtkMenus::set_app_menu(std::shared_ptr<platform::Menu> menu) {
    if (auto windows = top_level_submenu(*menu, platform::window_menu_id))
        m_windows_menu = std::move(windows);
    if (auto help = top_level_submenu(*menu, platform::help_menu_id))
        m_help_menu = std::move(help);
    auto replaced = std::exchange(m_app_menu, std::move(menu));
    // The bar widget stays, so the keys it listens for on its window (F10) keep working.
    for (const auto& [label, window] : m_windows)
        show_menu(window->menu_bar(), m_app_menu, window->accelerators(), m_actions);
    return replaced;
}

std::optional<std::shared_ptr<platform::Menu>>
GtkMenus::set_window_menu(std::string_view label, std::shared_ptr<platform::Menu> menu) {
    ShellWindow* window = find_window(m_windows, label);
    if (!window)
        return std::nullopt;
    return window->replace_own_menu(std::move(menu));
}

bool GtkMenus::popup(std::string_view label, std::shared_ptr<platform::MenuNode> items,
                     std::optional<platform::LogicalPoint> at, std::function<void()> closed) {
    ShellWindow* shown = find_window(m_windows, label);
    if (!shown)
        return false;
    auto* window = GTK_WIDGET(shown->window());
    GdkWindow* surface = gtk_widget_get_window(window);

    auto popup = std::make_shared<OpenPopup>(
        OpenPopup{GObjectPtr<GtkWidget>(GTK_WIDGET(g_object_ref_sink(gtk_menu_new()))),
                  GObjectPtr<GtkAccelGroup>(gtk_accel_group_new()),
                  std::move(closed),
                  {},
                  false});
    GtkWidget* menu = popup->menu.get();
    gtk_menu_set_accel_group(GTK_MENU(menu), popup->accelerators.get());
    show_menu(menu, std::move(items), popup->accelerators.get(), m_actions);
    gtk_menu_attach_to_widget(GTK_MENU(menu), window, nullptr);
    for (const char* signal : {"deactivate", "destroy"})
        popup->handlers.push_back(connect_signal<void(GtkWidget*)>(
            menu, signal, [popup](GtkWidget*) { popup_closed(popup); }));

    if (surface) {
        GdkRectangle point{0, 0, 1, 1};
        if (at) {
            // Far beyond any screen, but inside what GDK can take.
            constexpr double limit = 1 << 20;
            // The position is the content area's; the menu bar sits above it.
            const GdkRectangle content = content_rectangle(GTK_WINDOW(window));
            point.x = content.x + static_cast<int>(std::lround(std::clamp(at->x, -limit, limit)));
            point.y = content.y + static_cast<int>(std::lround(std::clamp(at->y, -limit, limit)));
        } else {
            GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(surface));
            gdk_window_get_device_position(surface, gdk_seat_get_pointer(seat), &point.x, &point.y,
                                           nullptr);
        }
        gtk_menu_popup_at_rect(GTK_MENU(menu), surface, &point, GDK_GRAVITY_NORTH_WEST,
                               GDK_GRAVITY_NORTH_WEST, nullptr);
    }
    // A pop-up that could not open (no grab, nothing to show) has closed already.
    if (!gtk_widget_get_visible(menu))
        popup_closed(popup);
    return true;
}

} // namespace studio::shell::gtk
