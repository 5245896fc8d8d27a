#pragma once

#include <cstdint>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

// WebKit does not pass the side buttons (X11 buttons 8 and 9) to the page, so they
// are replayed as DOM buttons 3 and 4; an uncancelled release steps through history.
class ExtraMouseButtons {
  public:
    void attach(WebKitWebView* view);

  private:
    static gboolean on_button(GtkWidget* widget, GdkEventButton* event, gpointer self);
    gboolean handle(WebKitWebView* view, const GdkEventButton& event);

    // DOM `buttons` bits of the side buttons currently held (8 back, 16 forward).
    int m_held = 0;
    guint m_last_button = 0;
    guint32 m_last_press_time = 0;
    int m_click_count = 0;
};

} // namespace studio::shell::gtk
