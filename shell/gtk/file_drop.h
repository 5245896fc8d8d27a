#pragma once

#include "platform/run_event.h"

#include <functional>
#include <string>
#include <vector>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

using FileDragReport = std::function<void(platform::FileDrag drag)>;

// Takes every drag over a web view away from the engine, so the page's own drag-and-drop handlers
// never see one, and reports it instead: enter with the dragged files and the position, over
// with the position, drop with the files and the position, leave. Lasts as long as this object;
// the view must outlive it.
class FileDrags {
  public:
    FileDrags(WebKitWebView* view, FileDragReport report);
    ~FileDrags();
    FileDrags(const FileDrags&) = delete;
    FileDrags& operator=(const FileDrags&) = delete;

  private:
    static gboolean on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                              guint time, gpointer self);
    static void on_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer self);
    static gboolean on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                            gpointer self);
    static void on_data(GtkWidget* widget, GdkDragContext* context, gint, gint,
                        GtkSelectionData* selection, guint, guint time, gpointer self);

    void send(platform::DragPhase phase, std::vector<std::string> paths = {});
    void end();
    // The pointer is over the view at (x, y): whatever leave was pending was none.
    void over(double at_x, double at_y);
    void cancel_leave();
    void report_leave();

    WebKitWebView* m_view;
    FileDragReport m_report;
    // A drag is over the view: entered, and neither left nor dropped yet.
    bool m_inside = false;
    bool m_entered = false;
    bool m_dropping = false;
    double m_x = 0;
    double m_y = 0;
    guint m_pending_leave = 0;
};

} // namespace studio::shell::gtk
