/*
 * Replays the back and forward mouse buttons to the page as script-made events and navigates the
 * history afterwards. Both signals lead to handle(), which claims the two buttons, builds the
 * event and runs its script. A press leaves its click count and held bit behind for the events
 * that follow. Only a release waits for the script's result, and that result decides whether the
 * view goes back or forward.
 */
#include "shell/gtk/extra_mouse_buttons.h"

#include "shell/gtk/gobject_ptr.h"
#include "shell/mouse_event_script.h"

namespace studio::shell::gtk {

namespace {

constexpr guint x11_back_button = 8;
constexpr guint x11_forward_button = 9;

// The DOM's number for the button: 3 for back, 4 for forward. Anything but back counts as forward,
// so callers must sort out other buttons first.
int dom_button(guint x11_button) {
    return x11_button == x11_back_button ? 3 : 4;
}
// The same button as a bit of the DOM's `buttons` mask, which is 1 shifted by the button number: 1
// << 3 is 8, 1 << 4 is 16.
int dom_button_bit(guint x11_button) {
    return x11_button == x11_back_button ? 8 : 16;
}

// The DOM orders its bits differently from X11: the right button, X11's 3, is bit 2, and the
// middle one, X11's 2, is bit 4. Left and right together give 3.
int pressed_buttons(guint state) {
    int buttons = 0;
    if (state & GDK_BUTTON1_MASK)
        buttons |= 1;
    if (state & GDK_BUTTON3_MASK)
        buttons |= 2;
    if (state & GDK_BUTTON2_MASK)
        buttons |= 4;
    return buttons;
}

void on_release_dispatched(GObject* source, GAsyncResult* result, gpointer data) {
    auto* view = WEBKIT_WEB_VIEW(source);
    // The button number travels inside the pointer itself, so there is nothing to free.
    const auto button = GPOINTER_TO_UINT(data);
    const GObjectPtr<JSCValue> value(
        webkit_web_view_evaluate_javascript_finish(view, result, nullptr));
    // No value means the script failed; like any result other than the boolean true, it leaves the
    // history alone.
    if (!value)
        return;
    if (!jsc_value_is_boolean(value.get()) || !jsc_value_to_boolean(value.get()))
        return;
    if (button == x11_back_button)
        webkit_web_view_go_back(view);
    else
        webkit_web_view_go_forward(view);
}

} // namespace

void ExtraMouseButtons::attach(WebKitWebView* view) {
    // Both handlers get `this` as a bare pointer, so the object must stay in place while the view
    // can emit these signals.
    g_signal_connect(view, "button-press-event", G_CALLBACK(on_button), this);
    g_signal_connect(view, "button-release-event", G_CALLBACK(on_button), this);
}

gboolean ExtraMouseButtons::on_button(GtkWidget* widget, GdkEventButton* event, gpointer self) {
    return static_cast<ExtraMouseButtons*>(self)->handle(WEBKIT_WEB_VIEW(widget), *event);
}

gboolean ExtraMouseButtons::handle(WebKitWebView* view, const GdkEventButton& event) {
    if (event.button != x11_back_button && event.button != x11_forward_button)
        return FALSE;
    // GDK follows the second press of a double click with a 2BUTTON_PRESS; the press
    // itself was already replayed.
    if (event.type != GDK_BUTTON_PRESS && event.type != GDK_BUTTON_RELEASE)
        return TRUE;

    SyntheticMouseEvent synthetic;
    synthetic.button = dom_button(event.button);
    if (event.type == GDK_BUTTON_PRESS) {
        guint double_click_ms = 400;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &double_click_ms,
                     nullptr);
        // With a limit of 400 ms, presses of one button at 1000, 1300 and 1800 count 1, 2 and 1:
        // the last comes 500 ms after the one before it. Changing the button also starts again at
        // 1.
        const bool repeated =
            event.button == m_last_button && event.time - m_last_press_time <= double_click_ms;
        m_click_count = repeated ? m_click_count + 1 : 1;
        m_last_button = event.button;
        m_last_press_time = event.time;
        m_held |= dom_button_bit(event.button);
        synthetic.type = MouseEventType::Down;
    } else {
        m_held &= ~dom_button_bit(event.button);
        synthetic.type = MouseEventType::Up;
    }
    // GDK's state has no mask for buttons 8 and 9, so m_held supplies them. Back pressed while the
    // left button is down gives 1 | 8 = 9, and 1 again after back's release.
    synthetic.buttons = pressed_buttons(event.state) | m_held;
    synthetic.x = static_cast<int>(event.x);
    synthetic.y = static_cast<int>(event.y);
    gint origin_x = 0;
    gint origin_y = 0;
    // A view that is not realized has no GDK window; the origin then stays 0 and screen
    // coordinates equal the view's.
    if (auto* window = gtk_widget_get_window(GTK_WIDGET(view)))
        gdk_window_get_origin(window, &origin_x, &origin_y);
    synthetic.screen_x = origin_x + synthetic.x;
    synthetic.screen_y = origin_y + synthetic.y;
    // A release carries the count its press set, so both halves of a double click report 2.
    synthetic.detail = m_click_count;
    synthetic.ctrl_key = (event.state & GDK_CONTROL_MASK) != 0;
    synthetic.meta_key = (event.state & (GDK_SUPER_MASK | GDK_META_MASK)) != 0;
    synthetic.shift_key = (event.state & GDK_SHIFT_MASK) != 0;
    synthetic.alt_key = (event.state & GDK_MOD1_MASK) != 0;

    const auto script = mouse_event_script(synthetic);
    // Nothing depends on a press's result, so it is dropped.
    if (synthetic.type == MouseEventType::Down) {
        webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
    } else {
        webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                            on_release_dispatched, GUINT_TO_POINTER(event.button));
    }
    return TRUE;
}

} // namespace studio::shell::gtk
