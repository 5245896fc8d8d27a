#pragma once

#include "shell/lifecycle.h"
#include "shell/window_changes.h"

#include <gtk/gtk.h>
#include <optional>
#include <string>
#include <utility>

namespace studio::shell::gtk {

// Reports what happens to `window` as window events of the run loop: the size of its content
// area `content` (whenever the content is laid out), its outer position (on configure notices,
// where the window system tells it), focus, scale factor and the desktop's theme, each only when
// it really changed. Reporting ends when the window is destroyed, or with this object; the
// widgets must outlive it.
class WindowSignals {
  public:
    WindowSignals(GtkWindow* window, GtkWidget* content, std::string label, Lifecycle& lifecycle);
    ~WindowSignals();
    WindowSignals(const WindowSignals&) = delete;
    WindowSignals& operator=(const WindowSignals&) = delete;

  private:
    static void on_content_allocated(GtkWidget*, GdkRectangle*, gpointer self);
    static gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
    static void on_active(GObject* window, GParamSpec*, gpointer self);
    static void on_scale(GObject* window, GParamSpec*, gpointer self);
    static void on_theme(GObject*, GParamSpec*, gpointer self);
    static void on_destroy(GtkWidget*, gpointer self);

    void raise(platform::WindowEventKind kind, platform::WindowEventData data = {});
    void disconnect();

    GtkWindow* m_window;
    GtkWidget* m_content;
    std::string m_label;
    Lifecycle& m_lifecycle;
    WindowChanges m_changes;
    // Where the client area was at the last configure notice, in root coordinates.
    std::optional<std::pair<int, int>> m_client_origin;
};

} // namespace studio::shell::gtk
