#include "shell/gtk/key_routing.h"

namespace studio::shell::gtk {

namespace {

// The web view claims every key press it has not seen yet and sends it to the page. When
// the page leaves it unused, WebKit dispatches the same event to the window once more and
// the view lets it through this time, so the accelerators get their turn on that pass.
gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) {
    auto* window = GTK_WINDOW(widget);
    if (!gtk_window_propagate_key_event(window, event) && !gtk_window_activate_key(window, event))
        gtk_bindings_activate_event(G_OBJECT(window), event);
    // GtkWindow's own handler would hand the key to the focused widget a second time.
    return GDK_EVENT_STOP;
}

} // namespace

void route_keys_to_focus_first(GtkWindow* window) {
    g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), nullptr);
}

} // namespace studio::shell::gtk
