#include "shell/gtk/window_signals.h"

#include "shell/gtk/desktop_theme.h"
#include "shell/gtk/physical_pixels.h"
#include "shell/window_changes.h"

#include <optional>
#include <utility>

namespace studio::shell::gtk {

namespace {

struct Reporter {
    GtkWindow* window;
    std::string label;
    Lifecycle& lifecycle;
    WindowChanges changes;
    // Where the client area was at the last configure notice, in root coordinates.
    std::optional<std::pair<int, int>> client_origin;

    void raise(platform::WindowEventKind kind, platform::WindowEventData data = {}) {
        lifecycle.window_event(platform::WindowEvent{label, kind, std::move(data)});
    }
};

// The content area is the client area, the menu bar included: the size a configure notice
// gives for a window without client-side decorations.
platform::PhysicalSize content_size(int width, int height, int scale) {
    return {physical_length(width, scale), physical_length(height, scale)};
}

gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    auto* reporter = static_cast<Reporter*>(data);
    const int scale = gtk_widget_get_scale_factor(widget);
    const platform::PhysicalSize size = content_size(event->width, event->height, scale);
    if (reporter->changes.resized(size)) {
        reporter->raise(platform::WindowEventKind::Resized, size);
    }
    // A resize from the left or top edge moves the window too, so every notice checks both.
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
    int width = 0;
    int height = 0;
    gtk_window_get_size(reporter->window, &width, &height);
    reporter->raise(
        platform::WindowEventKind::ScaleFactorChanged,
        platform::ScaleChange{static_cast<double>(scale), content_size(width, height, scale)});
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
    g_signal_handlers_disconnect_by_data(gtk_settings_get_default(), data);
    delete static_cast<Reporter*>(data);
}

} // namespace

void report_window_changes(GtkWindow* window, std::string label, Lifecycle& lifecycle) {
    auto* reporter = new Reporter{
        window,
        std::move(label),
        lifecycle,
        WindowChanges(gtk_widget_get_scale_factor(GTK_WIDGET(window)), desktop_theme()),
        {}};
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
