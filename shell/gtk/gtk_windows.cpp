/*
 * Answers questions about a window, found by its label, from live GTK and GDK getters. No window
 * state is cached here, so each call to state() builds a fresh snapshot and can differ from the
 * last. Size, title and widget flags come from GTK, while fullscreen, maximized, minimized and
 * always-on-top come from one read of the GDK state flags.
 */
#include "shell/gtk/gtk_windows.h"

#include "shell/gtk/content_area.h"
#include "shell/gtk/desktop_theme.h"
#include "shell/gtk/physical_pixels.h"
#include "shell/gtk/window_placement.h"
#include "shell/gtk/window_system_tells.h"

namespace studio::shell::gtk {

Result<std::optional<platform::WindowState>>
GtkWindows::state(std::string_view label, platform::WindowPlacement placement) const {
    GtkWindow* window = m_find(label);
    if (window == nullptr) {
        // An unknown label is a successful but empty answer here, whereas set_maximized turns it
        // into an error.
        return std::optional<platform::WindowState>();
    }
    auto* widget = GTK_WIDGET(window);
    platform::WindowState state;
    const gchar* title = gtk_window_get_title(window);
    state.title = title ? title : "";
    const int scale = gtk_widget_get_scale_factor(widget);
    state.scale_factor = scale;
    const GdkRectangle content = content_rectangle(window);
    // Lengths are scaled to physical pixels: 800 by 600 at scale 2 gives 1600 by 1200.
    state.inner_size = {physical_length(content.width, scale),
                        physical_length(content.height, scale)};
    GdkWindow* gdk_window = gtk_widget_get_window(widget);
    // A widget that is not realized has no GdkWindow; the zero flags then make fullscreen,
    // maximized and always-on-top read false.
    GdkWindowState flags = GdkWindowState(0);
    if (gdk_window != nullptr) {
        flags = gdk_window_get_state(gdk_window);
    }
    if (placement == platform::WindowPlacement::Included)
        read_window_placement(window, content, scale, state);
    state.fullscreen = (flags & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    // Where the display does not tell, minimized stays without a value, so callers can tell
    // unknown from false.
    if (tells_minimized(gtk_widget_get_display(widget)))
        state.minimized = (flags & GDK_WINDOW_STATE_ICONIFIED) != 0;
    else
        state.minimized.reset();
    state.maximized = (flags & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    state.always_on_top = (flags & GDK_WINDOW_STATE_ABOVE) != 0;
    state.focused = gtk_window_is_active(window);
    state.decorated = gtk_window_get_decorated(window);
    state.resizable = gtk_window_get_resizable(window);
    const WindowControls controls = m_controls(label);
    state.maximizable = controls.maximizable;
    state.minimizable = controls.minimizable;
    state.closable = gtk_window_get_deletable(window);
    state.visible = gtk_widget_get_visible(widget);
    state.enabled = gtk_widget_get_sensitive(widget);
    state.theme = desktop_theme();
    return std::optional<platform::WindowState>(std::move(state));
}

Status GtkWindows::set_maximized(std::string_view label, bool maximized) {
    GtkWindow* window = m_find(label);
    if (window == nullptr) {
        return Error{"window not found"};
    }
    // Both calls only ask the window manager, so success means the request was made; state() may
    // still report the old value right afterwards.
    if (maximized)
        gtk_window_maximize(window);
    else
        gtk_window_unmaximize(window);
    return success();
}

} // namespace studio::shell::gtk
