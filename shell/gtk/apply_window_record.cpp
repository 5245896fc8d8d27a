/*
 * Carries a window record over to GTK in one pass: title and sizes first, then limits, place,
 * flags, theme and the maximized or fullscreen state. Only heights are converted on the way, by
 * adding `chrome`; widths pass through unchanged. The theme goes to the shared follower,
 * everything else to `window` itself.
 */
#include "shell/gtk/apply_window_record.h"

namespace studio::shell::gtk {

void apply_window_record(GtkWindow* window, const context::WindowRecord& record, int chrome,
                         DesktopThemeFollower& theme) {
    gtk_window_set_title(window, record.title.c_str());
    gtk_window_set_default_size(window, static_cast<int>(record.width),
                                static_cast<int>(record.height) + chrome);
    if (record.min_width || record.min_height || record.max_width || record.max_height) {
        GdkGeometry geometry{};
        int hints = 0;
        // One limit of a pair is enough to set the hint; the absent one becomes 0. With only
        // min_width 400 and a chrome of 30, the minimum is 400 by 30.
        if (record.min_width || record.min_height) {
            geometry.min_width = static_cast<int>(record.min_width.value_or(0));
            geometry.min_height = static_cast<int>(record.min_height.value_or(0)) + chrome;
            hints |= GDK_HINT_MIN_SIZE;
        }
        if (record.max_width || record.max_height) {
            // An absent maximum becomes G_MAXSHORT. For the height, chrome is taken off first and
            // added back, so the sum is exactly 32767 and not above it.
            geometry.max_width = static_cast<int>(record.max_width.value_or(G_MAXSHORT));
            geometry.max_height =
                static_cast<int>(record.max_height.value_or(G_MAXSHORT - chrome)) + chrome;
            hints |= GDK_HINT_MAX_SIZE;
        }
        // GTK reads only the fields that `hints` names, so a zeroed maximum without its flag
        // limits nothing.
        gtk_window_set_geometry_hints(window, nullptr, &geometry,
                                      static_cast<GdkWindowHints>(hints));
    }
    // A place needs both coordinates: a record with x alone is treated as having none and may
    // still be centered.
    if (record.x && record.y)
        gtk_window_move(window, static_cast<int>(*record.x), static_cast<int>(*record.y));
    else if (record.center)
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(window, record.resizable);
    gtk_window_set_deletable(window, record.closable);
    gtk_window_set_decorated(window, record.decorations);
    gtk_window_set_focus_on_map(window, record.focus);
    gtk_window_set_accept_focus(window, record.focusable);
    gtk_window_set_keep_above(window, record.always_on_top);
    gtk_window_set_keep_below(window, record.always_on_bottom);
    gtk_window_set_skip_taskbar_hint(window, record.skip_taskbar);
    if (record.visible_on_all_workspaces)
        gtk_window_stick(window);
    if (record.theme)
        theme.fix(*record.theme == context::Theme::Dark ? platform::Theme::Dark
                                                        : platform::Theme::Light);
    if (record.maximized)
        gtk_window_maximize(window);
    if (record.fullscreen)
        gtk_window_fullscreen(window);
}

} // namespace studio::shell::gtk
