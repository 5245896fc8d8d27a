#pragma once

#include "platform/geometry.h"

#include <nlohmann/json.hpp>

namespace studio::commands {

// The JSON shapes of window, web view and display answers. Their key order is part of the
// shape, hence ordered JSON; floating-point values are written in the shortest form that
// reads back, and a non-finite one as null.
nlohmann::ordered_json position_json(const platform::PhysicalPosition& position);
nlohmann::ordered_json size_json(const platform::PhysicalSize& size);
nlohmann::ordered_json rectangle_json(const platform::Rectangle& rectangle);
nlohmann::ordered_json cursor_json(const platform::CursorPosition& cursor);
nlohmann::ordered_json monitor_json(const platform::Monitor& monitor);

} // namespace studio::commands
