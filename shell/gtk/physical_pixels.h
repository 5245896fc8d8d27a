#pragma once

#include "platform/geometry.h"

#include <gdk/gdk.h>

namespace studio::shell::gtk {

// GDK answers in logical pixels; the desktop's coordinates are physical: logical times the
// scale factor. A negative or zero length is an empty one.
inline std::int32_t physical_coordinate(int logical, int scale) {
    return static_cast<std::int32_t>(logical) * scale;
}

inline std::uint32_t physical_length(int logical, int scale) {
    return logical <= 0 ? 0u
                        : static_cast<std::uint32_t>(logical) * static_cast<std::uint32_t>(scale);
}

inline platform::Rectangle physical_rectangle(const GdkRectangle& logical, int scale) {
    return {{physical_coordinate(logical.x, scale), physical_coordinate(logical.y, scale)},
            {physical_length(logical.width, scale), physical_length(logical.height, scale)}};
}

} // namespace studio::shell::gtk
