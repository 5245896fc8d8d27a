#include "shell/gtk/window_signals.h"

#include "shell/gtk/content_area.h"
#include "shell/gtk/desktop_theme.h"
#include "shell/gtk/physical_pixels.h"
#include "shell/gtk/window_system_tells.h"
#include "shell/window_changes.h"

#include <optional>
#include <utility>

namespace studio::shell::gtk {

namespace {

struct Reporter {
    GtkWindow* window;
    GtkWidget* content;
    std::string label;
    Lifecycle& lifecycle;
    WindowChanges changes;
    // Where the client area was at the last configure notice, in root coordinates.
    std::optional<std::pair<int, int>> client_origin;

    void raise(platform::WindowEventKind kind, platform::WindowEventData data = {}) {
        lifecycle.window_event(platform::WindowEvent{label, kind, std::move(data)});
    }
};

platform::PhysicalSize content_size(GtkWindow* window, int scale) {
    const GdkRectangle content = content_rectangle(window);
    return {physical_length(content.width, scale), physical_length(content.height, scale)};
}

// The content area's size is known once it is laid out, after the configure notice that
// resized the window.
void on_content_allocated(GtkWidget*, GdkRectangle*, gpointer data) {
    auto* reporter = static_cast<Reporter*>(data);
    const platform::PhysicalSize size =
        content_size(reporter->window, gtk_widget_get_scale_factor(GTK_WIDGET(reporter->window)));
    if (reporter->changes.resized(size)) {
        reporter->raise(platform::WindowEventKind::Resized, size);
    }
}

gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    auto* reporter = static_cast<Reporter*>(data);
    const int scale = gtk_widget_get_scale_factor(widget);
    // A resize from the left or top edge moves the window, so every notice checks the place.
    // The frame is asked for only when the client area moved: asking costs two round trips
    // to the X server, which during a resize is busy with the window manager's own work.
    const std::pair<int, int> origin{event->x, event->y};
    if (reporter->client_origin == origin) {
        return FALSE;
    }
    reporter->client_origin = origin;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(event->window, &frame);
    const platform::PhysicalPosition position = physical_rectangle(frame, scale).position;
    if (reporter->changes.moved(position)) {
        reporter->raise(platform::WindowEventKind::Moved, position);
    }
    return FALSE;
}

void on_active(GObject* window, GParamSpec*, gpointer data) {
    static_cast<Reporter*>(data)->raise(gtk_window_is_active(GTK_WINDOW(window))
                                            ? platform::WindowEventKind::Focused
                                            : platform::WindowEventKind::Unfocused);
}

void on_scale(GObject* window, GParamSpec*, gpointer data) {
    auto* reporter = static_cast<Reporter*>(data);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
    if (!reporter->changes.rescaled(scale)) {
        return;
    }
    reporter->raise(
        platform::WindowEventKind::ScaleFactorChanged,
        platform::ScaleChange{static_cast<double>(scale), content_size(reporter->window, scale)});
}

void on_theme(GObject*, GParamSpec*, gpointer data) {
    auto* reporter = static_cast<Reporter*>(data);
    const platform::Theme theme = desktop_theme();
    if (reporter->changes.theme_changed(theme)) {
        reporter->raise(platform::WindowEventKind::ThemeChanged, theme);
    }
}

// Destruction is reported by the run loop itself; nothing after it may reach the pages.
void on_destroy(GtkWidget* widget, gpointer data) {
    g_signal_handlers_disconnect_by_data(widget, data);
    g_signal_handlers_disconnect_by_data(static_cast<Reporter*>(data)->content, data);
    g_signal_handlers_disconnect_by_data(gtk_settings_get_default(), data);
    delete static_cast<Reporter*>(data);
}

} // namespace

void report_window_changes(GtkWindow* window, GtkWidget* content, std::string label,
                           Lifecycle& lifecycle) {
    auto* reporter = new Reporter{
        window,
        content,
        std::move(label),
        lifecycle,
        WindowChanges(gtk_widget_get_scale_factor(GTK_WIDGET(window)), desktop_theme()),
        {}};
    g_signal_connect(content, "size-allocate", G_CALLBACK(on_content_allocated), reporter);
    // A Wayland compositor tells no client where its window is: no move is ever known there.
    if (tells_desktop_places(gtk_widget_get_display(GTK_WIDGET(window))))
        g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), reporter);
    g_signal_connect(window, "notify::is-active", G_CALLBACK(on_active), reporter);
    g_signal_connect(window, "notify::scale-factor", G_CALLBACK(on_scale), reporter);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), reporter);
    GtkSettings* settings = gtk_settings_get_default();
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(on_theme), reporter);
    g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(on_theme),
                     reporter);
}

} // namespace studio::shell::gtk
