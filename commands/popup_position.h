#pragma once

#include "support/result.h"

#include <nlohmann/json.hpp>

namespace studio::commands {

// Where a pop-up opens, relative to the top-left corner of the window's content area.
struct PopupPosition {
    enum class Unit { Physical, Logical };
    Unit unit = Unit::Logical;
    // Whole numbers for physical pixels.
    double x = 0;
    double y = 0;
};

// {"Physical": {"x", "y"}} with signed 32-bit numbers or {"Logical": {"x", "y"}} with any
// numbers; the inner value may also be [x, y].
Result<PopupPosition> decode_popup_position(const nlohmann::json& value);

} // namespace studio::commands
