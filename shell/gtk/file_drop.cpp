#include "shell/gtk/file_drop.h"

#include <string>
#include <vector>

namespace studio::shell::gtk {

namespace {

GtkTargetEntry uri_list_target{const_cast<gchar*>("text/uri-list"), 0, 0};

struct DragState {
    FileDragReport report;
    // A drag is over the view: entered, and neither left nor dropped yet.
    bool inside = false;
    bool entered = false;
    bool dropping = false;
    double x = 0;
    double y = 0;
    guint pending_leave = 0;

    void send(platform::DragPhase phase, std::vector<std::string> paths = {}) {
        report(platform::FileDrag{phase, std::move(paths), x, y});
    }
    void end() {
        inside = false;
        entered = false;
        dropping = false;
    }
    // The pointer is over the view at (x, y): whatever leave was pending was none.
    void over(double at_x, double at_y) {
        cancel_leave();
        x = at_x;
        y = at_y;
    }
    void cancel_leave() {
        if (pending_leave != 0) {
            g_source_remove(pending_leave);
            pending_leave = 0;
        }
    }
};

// The local files of a `text/uri-list`, as text: bytes that are not UTF-8 are replaced.
std::vector<std::string> dropped_paths(GtkSelectionData* data) {
    std::vector<std::string> paths;
    gchar** uris = gtk_selection_data_get_uris(data);
    for (gchar** uri = uris; uri && *uri; ++uri) {
        gchar* file = g_filename_from_uri(*uri, nullptr, nullptr);
        if (file == nullptr) {
            continue;
        }
        gchar* text = g_utf8_make_valid(file, -1);
        paths.emplace_back(text);
        g_free(text);
        g_free(file);
    }
    g_strfreev(uris);
    return paths;
}

// Asks the drag for its file list, or gives none when it carries no `text/uri-list`.
bool request_paths(GtkWidget* widget, GdkDragContext* context, guint time) {
    GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
    if (target == GDK_NONE) {
        return false;
    }
    gtk_drag_get_data(widget, context, target, time);
    return true;
}

gboolean on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                   gpointer data) {
    auto* state = static_cast<DragState*>(data);
    state->over(x, y);
    if (!state->inside) {
        state->inside = true;
        if (!request_paths(widget, context, time)) {
            state->entered = true;
            state->send(platform::DragPhase::Enter);
        }
    } else if (state->entered) {
        state->send(platform::DragPhase::Over);
    }
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    return TRUE;
}

gboolean report_leave(gpointer data) {
    auto* state = static_cast<DragState*>(data);
    state->pending_leave = 0;
    if (state->inside && state->entered) {
        state->send(platform::DragPhase::Leave);
    }
    state->end();
    return G_SOURCE_REMOVE;
}

void on_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
    g_signal_stop_emission_by_name(widget, "drag-leave");
    auto* state = static_cast<DragState*>(data);
    // GTK announces a leave before every drop; only a leave that no drop follows is one.
    if (!state->dropping && state->pending_leave == 0) {
        state->pending_leave = g_idle_add(report_leave, state);
    }
}

gboolean on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                 gpointer data) {
    auto* state = static_cast<DragState*>(data);
    state->over(x, y);
    state->dropping = true;
    if (!request_paths(widget, context, time)) {
        if (!state->entered) {
            state->send(platform::DragPhase::Enter);
        }
        state->send(platform::DragPhase::Drop);
        state->end();
        gtk_drag_finish(context, TRUE, FALSE, time);
    }
    return TRUE;
}

void on_data(GtkWidget* widget, GdkDragContext* context, gint, gint, GtkSelectionData* selection,
             guint, guint time, gpointer data) {
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    auto* state = static_cast<DragState*>(data);
    if (!state->inside && !state->dropping) {
        return;
    }
    std::vector<std::string> paths = dropped_paths(selection);
    if (!state->entered) {
        state->entered = true;
        state->send(platform::DragPhase::Enter, paths);
    }
    if (state->dropping) {
        state->send(platform::DragPhase::Drop, std::move(paths));
        state->end();
        gtk_drag_finish(context, TRUE, FALSE, time);
    }
}

} // namespace

void take_file_drags(WebKitWebView* view, FileDragReport report) {
    auto* widget = GTK_WIDGET(view);
    // Without default behaviours every drag reaches the handlers below, which stop the
    // engine's own handling of it.
    gtk_drag_dest_set(widget, GtkDestDefaults(0), &uri_list_target, 1, GDK_ACTION_COPY);
    auto* state = new DragState{std::move(report)};
    g_object_set_data_full(G_OBJECT(view), "shell-file-drop", state, [](gpointer data) {
        auto* dying = static_cast<DragState*>(data);
        dying->cancel_leave();
        delete dying;
    });
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), state);
    g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), state);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), state);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data), state);
}

} // namespace studio::shell::gtk
