/*
 * Turns GTK's drag signals on a web view into Enter, Over, Drop and Leave reports. The first
 * motion, and later the drop, ask the drag for its file list, and the answer comes back through
 * on_data(), which sends the Enter, and the Drop once one is under way. A drag that carries no
 * list is reported at once without paths. The flags m_inside, m_entered and m_dropping keep the
 * reports in order across these signals, and end() clears them after a drop or a leave.
 */
#include "shell/gtk/file_drop.h"

#include "shell/gtk/glib_ptr.h"
#include "shell/gtk/main_loop.h"

namespace studio::shell::gtk {

namespace {

GtkTargetEntry uri_list_target{const_cast<gchar*>("text/uri-list"), 0, 0};

// The local files of a `text/uri-list`, as text: bytes that are not UTF-8 are replaced.
std::vector<std::string> dropped_paths(GtkSelectionData* data) {
    std::vector<std::string> paths;
    gchar** uris = gtk_selection_data_get_uris(data);
    for (gchar** uri = uris; uri && *uri; ++uri) {
        // Null for a URI that names no local file, such as an http one, which is then left out.
        const GCharPtr file(g_filename_from_uri(*uri, nullptr, nullptr));
        if (file == nullptr) {
            continue;
        }
        paths.emplace_back(GCharPtr(g_utf8_make_valid(file.get(), -1)).get());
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

} // namespace

FileDrags::FileDrags(WebKitWebView* view, FileDragReport report)
    : m_view(view), m_report(std::move(report)) {
    auto* widget = GTK_WIDGET(view);
    // Without default behaviours every drag reaches the handlers below, which stop the
    // engine's own handling of it.
    gtk_drag_dest_set(widget, GtkDestDefaults(0), &uri_list_target, 1, GDK_ACTION_COPY);
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), this);
    g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), this);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), this);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data), this);
}

FileDrags::~FileDrags() {
    // The posted leave holds a bare pointer to this object, so it must not outlive it.
    cancel_leave();
    g_signal_handlers_disconnect_by_data(m_view, this);
}

void FileDrags::send(platform::DragPhase phase, std::vector<std::string> paths) {
    m_report(platform::FileDrag{phase, std::move(paths), m_x, m_y});
}

void FileDrags::end() {
    m_inside = false;
    m_entered = false;
    m_dropping = false;
}

void FileDrags::over(double at_x, double at_y) {
    cancel_leave();
    m_x = at_x;
    m_y = at_y;
}

void FileDrags::cancel_leave() {
    if (m_pending_leave != 0) {
        g_source_remove(m_pending_leave);
        m_pending_leave = 0;
    }
}

void FileDrags::report_leave() {
    m_pending_leave = 0;
    // A drag that left before its files arrived was never reported as entered, so it gets no
    // Leave; end() then makes on_data() ignore the late answer.
    if (m_inside && m_entered) {
        send(platform::DragPhase::Leave);
    }
    end();
}

gboolean FileDrags::on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                              guint time, gpointer data) {
    auto* self = static_cast<FileDrags*>(data);
    self->over(x, y);
    if (!self->m_inside) {
        // Set before the request, because on_data() discards an answer while neither m_inside nor
        // m_dropping is set.
        self->m_inside = true;
        if (!request_paths(widget, context, time)) {
            self->m_entered = true;
            self->send(platform::DragPhase::Enter);
        }
    } else if (self->m_entered) {
        self->send(platform::DragPhase::Over);
    }
    // With no default behaviours set, GTK leaves it to this handler to tell the source that a copy
    // is accepted.
    gdk_drag_status(context, GDK_ACTION_COPY, time);
    return TRUE;
}

void FileDrags::on_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
    g_signal_stop_emission_by_name(widget, "drag-leave");
    auto* self = static_cast<FileDrags*>(data);
    // GTK announces a leave before every drop; only a leave that no drop follows is one.
    if (!self->m_dropping && self->m_pending_leave == 0) {
        // Idle priority lets a drop that follows directly run first; its over() then cancels this
        // leave.
        self->m_pending_leave = post([self] { self->report_leave(); }, PostPriority::Idle);
    }
}

gboolean FileDrags::on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                            gpointer data) {
    auto* self = static_cast<FileDrags*>(data);
    self->over(x, y);
    self->m_dropping = true;
    if (!request_paths(widget, context, time)) {
        if (!self->m_entered) {
            self->send(platform::DragPhase::Enter);
        }
        self->send(platform::DragPhase::Drop);
        self->end();
        gtk_drag_finish(context, TRUE, FALSE, time);
    }
    return TRUE;
}

void FileDrags::on_data(GtkWidget* widget, GdkDragContext* context, gint, gint,
                        GtkSelectionData* selection, guint, guint time, gpointer data) {
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    auto* self = static_cast<FileDrags*>(data);
    // Catches answers that come after the drag has ended, such as the second one when both the
    // motion and the drop had asked.
    if (!self->m_inside && !self->m_dropping) {
        return;
    }
    std::vector<std::string> paths = dropped_paths(selection);
    // A quick drop can come before the motion's answer; Enter and Drop then go out together with
    // the same paths, hence the copy here.
    if (!self->m_entered) {
        self->m_entered = true;
        self->send(platform::DragPhase::Enter, paths);
    }
    if (self->m_dropping) {
        self->send(platform::DragPhase::Drop, std::move(paths));
        self->end();
        gtk_drag_finish(context, TRUE, FALSE, time);
    }
}

} // namespace studio::shell::gtk
