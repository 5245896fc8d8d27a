/*
 * Builds JSON objects from window-system geometry. The small builders are reused inside the larger
 * ones, so a position or size has the same shape alone and within a rectangle or monitor.
 */
#include "commands/desktop_json.h"

namespace studio::commands {

using nlohmann::ordered_json;

ordered_json position_json(const platform::PhysicalPosition& position) {
    return {{"x", position.x}, {"y", position.y}};
}

ordered_json size_json(const platform::PhysicalSize& size) {
    return {{"width", size.width}, {"height", size.height}};
}

ordered_json rectangle_json(const platform::Rectangle& rectangle) {
    return {{"position", position_json(rectangle.position)}, {"size", size_json(rectangle.size)}};
}

ordered_json cursor_json(const platform::CursorPosition& cursor) {
    return {{"x", cursor.x}, {"y", cursor.y}};
}

ordered_json monitor_json(const platform::Monitor& monitor) {
    // The order of these assignments is the order of the keys in the output.
    ordered_json record;
    // An unnamed monitor keeps its "name" key, set to null.
    record["name"] = monitor.name ? ordered_json(*monitor.name) : ordered_json(nullptr);
    record["size"] = size_json(monitor.size);
    record["position"] = position_json(monitor.position);
    record["workArea"] = rectangle_json(monitor.work_area);
    record["scaleFactor"] = monitor.scale_factor;
    return record;
}

} // namespace studio::commands
