/*
 * Places a window by one of two routes. Where the window system tells desktop places, GDK is asked
 * for the client area's origin and the frame's extents. Elsewhere both positions are cleared and
 * the frame is measured from the window's own child widgets. The first route reads the state's
 * inner_size, so the caller must have filled that in beforehand.
 */
#include "shell/gtk/window_placement.h"

#include "shell/gtk/physical_pixels.h"
#include "shell/gtk/window_system_tells.h"

namespace studio::shell::gtk {

namespace {

void read_desktop_placement(GdkWindow* gdk_window, const GdkRectangle& content, int scale,
                            platform::WindowState& state) {
    // These values stand when there is no GdkWindow yet: both positions at zero, and a frame as
    // large as the content.
    state.inner_position = platform::PhysicalPosition{};
    state.outer_position = platform::PhysicalPosition{};
    state.outer_size = state.inner_size;
    if (gdk_window == nullptr)
        return;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdk_window, &x, &y);
    state.inner_position = {physical_coordinate(x + content.x, scale),
                            physical_coordinate(y + content.y, scale)};
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gdk_window, &frame);
    const platform::Rectangle outer = physical_rectangle(frame, scale);
    state.outer_position = outer.position;
    state.outer_size = outer.size;
}

// GTK draws the frame of a window it decorates itself: its title bar over the client area,
// inside a margin for the shadow.
bool frame_drawn_here(GtkWindow* window) {
    GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
    return !gtk_window_get_decorated(window) || gtk_style_context_has_class(style, "csd") ||
           gtk_style_context_has_class(style, "solid-csd");
}

// Adds a shown part of the frame (the title bar, the client area) to the frame's rectangle.
void add_part(GtkWidget* part, gpointer data) {
    // Popovers float over the window rather than form part of its frame, and a part that is not
    // shown must not enlarge it.
    if (GTK_IS_POPOVER(part) || !gtk_widget_get_visible(part) ||
        !gtk_widget_get_child_visible(part))
        return;
    GdkRectangle area{};
    gtk_widget_get_allocation(part, &area);
    auto* frame = static_cast<GdkRectangle*>(data);
    // The first part replaces the empty start value, since a union with it could pull in the
    // corner at 0,0 and so the shadow margin. A title bar 800 by 40 at 26,23 above a client area
    // 800 by 600 at 26,63 gives 800 by 640.
    if (frame->width == 0 && frame->height == 0)
        *frame = area;
    else
        gdk_rectangle_union(frame, &area, frame);
}

} // namespace

void read_window_placement(GtkWindow* window, const GdkRectangle& content, int scale,
                           platform::WindowState& state) {
    GtkWidget* widget = GTK_WIDGET(window);
    if (tells_desktop_places(gtk_widget_get_display(widget))) {
        read_desktop_placement(gtk_widget_get_window(widget), content, scale, state);
        return;
    }
    // Cleared before the early return, so no value from an earlier read lingers.
    state.inner_position.reset();
    state.outer_position.reset();
    state.outer_size.reset();
    if (!gtk_widget_get_realized(widget) || !frame_drawn_here(window))
        return;
    GdkRectangle frame{0, 0, 0, 0};
    // Unlike gtk_container_foreach, forall also visits internal children, the title bar among
    // them.
    gtk_container_forall(GTK_CONTAINER(window), add_part, &frame);
    state.outer_size = platform::PhysicalSize{physical_length(frame.width, scale),
                                              physical_length(frame.height, scale)};
}

} // namespace studio::shell::gtk
