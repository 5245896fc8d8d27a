/*
 * Checks that the GdkWindow under the pointer belongs to the given window's toplevel, then turns
 * the pointer's place there into physical pixels from the content area's corner.
 */
#include "shell/gtk/window_pointer.h"

#include "shell/gtk/content_area.h"

namespace studio::shell::gtk {

Result<platform::CursorPosition> pointer_over_window(GtkWindow* window, GdkDevice* device) {
    GdkWindow* shown = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
    GdkWindow* under = gdk_device_get_window_at_position(device, nullptr, nullptr);
    if (shown == nullptr || under == nullptr || gdk_window_get_toplevel(under) != shown)
        return Error{"failed to get cursor position"};
    double x = 0;
    double y = 0;
    gdk_window_get_device_position_double(shown, device, &x, &y, nullptr);
    const GdkRectangle content = content_rectangle(window);
    const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
    // Over the title bar y is negative: pointer y 10, content y 40 and scale 2 give -60.
    return platform::CursorPosition{(x - content.x) * scale, (y - content.y) * scale};
}

} // namespace studio::shell::gtk
