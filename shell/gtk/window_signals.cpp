#include "shell/gtk/window_signals.h"

#include "shell/gtk/content_area.h"
#include "shell/gtk/desktop_theme.h"
#include "shell/gtk/physical_pixels.h"
#include "shell/gtk/window_system_tells.h"

namespace studio::shell::gtk {

namespace {

platform::PhysicalSize content_size(GtkWindow* window, int scale) {
    const GdkRectangle content = content_rectangle(window);
    return {physical_length(content.width, scale), physical_length(content.height, scale)};
}

} // namespace

WindowSignals::WindowSignals(GtkWindow* window, GtkWidget* content, std::string label,
                             Lifecycle& lifecycle)
    : m_window(window), m_content(content), m_label(std::move(label)), m_lifecycle(lifecycle),
      m_changes(gtk_widget_get_scale_factor(GTK_WIDGET(window)), desktop_theme()) {
    g_signal_connect(content, "size-allocate", G_CALLBACK(on_content_allocated), this);
    // A Wayland compositor tells no client where its window is: no move is ever known there.
    if (tells_desktop_places(gtk_widget_get_display(GTK_WIDGET(window))))
        g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(window, "notify::is-active", G_CALLBACK(on_active), this);
    g_signal_connect(window, "notify::scale-factor", G_CALLBACK(on_scale), this);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), this);
    GtkSettings* settings = gtk_settings_get_default();
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(on_theme), this);
    g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme", G_CALLBACK(on_theme),
                     this);
}

WindowSignals::~WindowSignals() {
    disconnect();
}

void WindowSignals::disconnect() {
    g_signal_handlers_disconnect_by_data(m_window, this);
    g_signal_handlers_disconnect_by_data(m_content, this);
    g_signal_handlers_disconnect_by_data(gtk_settings_get_default(), this);
}

void WindowSignals::raise(platform::WindowEventKind kind, platform::WindowEventData data) {
    m_lifecycle.window_event(platform::WindowEvent{m_label, kind, std::move(data)});
}

// The content area's size is known once it is laid out, after the configure notice that
// resized the window.
void WindowSignals::on_content_allocated(GtkWidget*, GdkRectangle*, gpointer data) {
    auto* self = static_cast<WindowSignals*>(data);
    const platform::PhysicalSize size =
        content_size(self->m_window, gtk_widget_get_scale_factor(GTK_WIDGET(self->m_window)));
    if (self->m_changes.resized(size)) {
        self->raise(platform::WindowEventKind::Resized, size);
    }
}

gboolean WindowSignals::on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
    auto* self = static_cast<WindowSignals*>(data);
    const int scale = gtk_widget_get_scale_factor(widget);
    // A resize from the left or top edge moves the window, so every notice checks the place.
    // The frame is asked for only when the client area moved: asking costs two round trips
    // to the X server, which during a resize is busy with the window manager's own work.
    const std::pair<int, int> origin{event->x, event->y};
    if (self->m_client_origin == origin) {
        return FALSE;
    }
    self->m_client_origin = origin;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(event->window, &frame);
    const platform::PhysicalPosition position = physical_rectangle(frame, scale).position;
    if (self->m_changes.moved(position)) {
        self->raise(platform::WindowEventKind::Moved, position);
    }
    return FALSE;
}

void WindowSignals::on_active(GObject* window, GParamSpec*, gpointer data) {
    static_cast<WindowSignals*>(data)->raise(gtk_window_is_active(GTK_WINDOW(window))
                                                 ? platform::WindowEventKind::Focused
                                                 : platform::WindowEventKind::Unfocused);
}

void WindowSignals::on_scale(GObject* window, GParamSpec*, gpointer data) {
    auto* self = static_cast<WindowSignals*>(data);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
    if (!self->m_changes.rescaled(scale)) {
        return;
    }
    self->raise(
        platform::WindowEventKind::ScaleFactorChanged,
        platform::ScaleChange{static_cast<double>(scale), content_size(self->m_window, scale)});
}

void WindowSignals::on_theme(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<WindowSignals*>(data);
    const platform::Theme theme = desktop_theme();
    if (self->m_changes.theme_changed(theme)) {
        self->raise(platform::WindowEventKind::ThemeChanged, theme);
    }
}

// Destruction is reported by the run loop itself; nothing after it may reach the pages.
void WindowSignals::on_destroy(GtkWidget*, gpointer data) {
    static_cast<WindowSignals*>(data)->disconnect();
}

} // namespace studio::shell::gtk
