/*
 * Answers questions about monitors and the pointer by asking GDK afresh on each call. Every query
 * first obtains the default display and fails if there is none; a monitor that cannot be
 * determined is an empty result instead of an error. Monitor queries share one conversion to a
 * physical-pixel record, while the pointer query scales its own coordinates.
 */
#include "shell/gtk/gdk_displays.h"

#include "shell/gtk/physical_pixels.h"
#include "shell/gtk/window_pointer.h"
#include "shell/gtk/window_system_tells.h"

namespace studio::shell::gtk {

namespace {

platform::Monitor monitor_record(GdkMonitor* monitor) {
    const int scale = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle geometry{};
    gdk_monitor_get_geometry(monitor, &geometry);
    GdkRectangle work_area{};
    gdk_monitor_get_workarea(monitor, &work_area);
    platform::Monitor record;
    // GDK may know no model, and the record then keeps its default name.
    if (const char* model = gdk_monitor_get_model(monitor))
        record.name = model;
    const platform::Rectangle bounds = physical_rectangle(geometry, scale);
    record.size = bounds.size;
    record.position = bounds.position;
    record.work_area = physical_rectangle(work_area, scale);
    record.scale_factor = scale;
    return record;
}

Result<GdkDisplay*> display() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr)
        return Error{"the event loop has been closed"};
    return display;
}

} // namespace

Result<std::vector<platform::Monitor>> GdkDisplays::monitors() const {
    auto shown = display();
    if (!shown)
        return Error{shown.error()};
    std::vector<platform::Monitor> records;
    const int count = gdk_display_get_n_monitors(*shown);
    for (int i = 0; i < count; ++i)
        if (GdkMonitor* monitor = gdk_display_get_monitor(*shown, i))
            records.push_back(monitor_record(monitor));
    return records;
}

Result<std::optional<platform::Monitor>> GdkDisplays::primary() const {
    auto shown = display();
    if (!shown)
        return Error{shown.error()};
    GdkMonitor* monitor = gdk_display_get_primary_monitor(*shown);
    // X servers without RandR name no primary display; the first one serves. A Wayland
    // compositor names none either, and only a sole display is surely the primary one there.
    const int count = gdk_display_get_n_monitors(*shown);
    // With two monitors and no primary named, the first is taken where desktop places are told,
    // and the result is empty elsewhere.
    if (monitor == nullptr && (tells_desktop_places(*shown) ? count > 0 : count == 1))
        monitor = gdk_display_get_monitor(*shown, 0);
    return monitor ? std::optional(monitor_record(monitor)) : std::nullopt;
}

Result<std::optional<platform::Monitor>> GdkDisplays::of_window(std::string_view label) const {
    auto shown = display();
    if (!shown)
        return Error{shown.error()};
    GtkWindow* window = m_find(label);
    GdkWindow* gdk_window = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
    // Either no window has this label or it is not realized yet, so it has no surface to locate.
    if (gdk_window == nullptr)
        return std::optional<platform::Monitor>();
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(*shown, gdk_window);
    return monitor ? std::optional(monitor_record(monitor)) : std::nullopt;
}

Result<platform::CursorPosition> GdkDisplays::pointer(std::string_view label) const {
    auto shown = display();
    if (!shown)
        return Error{shown.error()};
    GdkSeat* seat = gdk_display_get_default_seat(*shown);
    GdkDevice* device = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (device == nullptr)
        return Error{"failed to get cursor position"};
    // Desktop coordinates mean nothing on such a display, so the position is sought through the
    // labelled window.
    if (!tells_desktop_places(*shown))
        return pointer_over_window(m_find(label), device);
    double x = 0;
    double y = 0;
    gdk_device_get_position_double(device, nullptr, &x, &y);
    // The lookup takes whole pixels, so the fraction is cut off for it alone and stays in the
    // result.
    GdkMonitor* monitor =
        gdk_display_get_monitor_at_point(*shown, static_cast<int>(x), static_cast<int>(y));
    const int scale = monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
    // The scale is that of the monitor under the pointer: x = 100.5 at scale 2 gives 201. Without
    // a monitor the factor is 1.
    return platform::CursorPosition{x * scale, y * scale};
}

} // namespace studio::shell::gtk
