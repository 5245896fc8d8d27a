#include "shell/gtk/gtk_menus.h"

#include "shell/gtk/content_area.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace studio::shell::gtk {

namespace {

// One open pop-up, until it has closed and whatever was chosen in it has been activated.
struct OpenPopup {
    GtkWidget* menu = nullptr;
    std::function<void()> closed;
    guint finishing = 0;
};

gboolean finish_popup(gpointer data) {
    auto* popup = static_cast<OpenPopup*>(data);
    g_signal_handlers_disconnect_by_data(popup->menu, popup);
    gtk_widget_destroy(popup->menu);
    g_object_unref(popup->menu);
    auto closed = std::move(popup->closed);
    delete popup;
    closed();
    return G_SOURCE_REMOVE;
}

// GTK deactivates the menu before it activates the chosen item, so the answer waits for the
// loop to come round: by then the activation has been handed on.
void popup_closed(GtkWidget*, gpointer data) {
    auto* popup = static_cast<OpenPopup*>(data);
    if (popup->finishing == 0)
        popup->finishing = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, finish_popup, popup, nullptr);
}

std::shared_ptr<platform::MenuItem> top_level_submenu(const platform::Menu& menu,
                                                      std::string_view id) {
    for (const auto& item : menu.children())
        if (item->id() == id && item->kind() == platform::MenuItemKind::Submenu)
            return item;
    return nullptr;
}

} // namespace

GtkMenus::GtkMenus(platform::DefaultMenuSource source, MenuActions& actions)
    : m_source(std::move(source)), m_actions(actions) {}

void GtkMenus::add_window(const std::string& label, GtkWindow* window, GtkBox* box,
                          GtkAccelGroup* accelerators) {
    auto* bar = gtk_menu_bar_new();
    gtk_box_pack_start(box, bar, FALSE, FALSE, 0);
    if (m_app_menu)
        show_menu(bar, m_app_menu, accelerators, m_actions);
    m_windows[label] = WindowMenus{window, bar, accelerators, nullptr};
}

void GtkMenus::remove_window(const std::string& label) {
    if (auto found = m_windows.find(label); found != m_windows.end())
        m_windows.erase(found);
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
    for (auto& [label, window] : m_windows)
        show_menu(window.bar, m_app_menu, window.accelerators, m_actions);
    return replaced;
}

std::optional<std::shared_ptr<platform::Menu>>
GtkMenus::set_window_menu(std::string_view label, std::shared_ptr<platform::Menu> menu) {
    auto found = m_windows.find(label);
    if (found == m_windows.end())
        return std::nullopt;
    return std::exchange(found->second.own, std::move(menu));
}

bool GtkMenus::popup(std::string_view label, std::shared_ptr<platform::MenuNode> items,
                     std::optional<platform::LogicalPoint> at, std::function<void()> closed) {
    auto found = m_windows.find(label);
    if (found == m_windows.end())
        return false;
    auto* window = GTK_WIDGET(found->second.window);
    GdkWindow* surface = gtk_widget_get_window(window);

    auto* popup = new OpenPopup{gtk_menu_new(), std::move(closed)};
    g_object_ref_sink(popup->menu);
    // Its own group shows the items' shortcuts without making them keys of the window.
    auto* accelerators = gtk_accel_group_new();
    gtk_menu_set_accel_group(GTK_MENU(popup->menu), accelerators);
    show_menu(popup->menu, std::move(items), accelerators, m_actions);
    g_object_set_data_full(G_OBJECT(popup->menu), "studio-popup-accelerators", accelerators,
                           g_object_unref);
    gtk_menu_attach_to_widget(GTK_MENU(popup->menu), window, nullptr);
    g_signal_connect(popup->menu, "deactivate", G_CALLBACK(popup_closed), popup);
    g_signal_connect(popup->menu, "destroy", G_CALLBACK(popup_closed), popup);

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
        gtk_menu_popup_at_rect(GTK_MENU(popup->menu), surface, &point, GDK_GRAVITY_NORTH_WEST,
                               GDK_GRAVITY_NORTH_WEST, nullptr);
    }
    // A pop-up that could not open (no grab, nothing to show) has closed already.
    if (!gtk_widget_get_visible(popup->menu))
        popup_closed(popup->menu, popup);
    return true;
}

} // namespace studio::shell::gtk
