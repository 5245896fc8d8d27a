#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace studio::platform {

// Desktop coordinates in physical pixels: logical pixels times the display's scale factor.
struct PhysicalPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PhysicalPosition&) const = default;
};

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PhysicalSize&) const = default;
};

struct Rectangle {
    PhysicalPosition position;
    PhysicalSize size;
    bool operator==(const Rectangle&) const = default;
};

// The pointer, which the window system reports with fractions of a pixel.
struct CursorPosition {
    double x = 0;
    double y = 0;
};

// One display.
struct Monitor {
    // None when the system gives the display no name.
    std::optional<std::string> name;
    PhysicalSize size;
    PhysicalPosition position;
    // The part not covered by system bars.
    Rectangle work_area;
    double scale_factor = 1;
};

enum class Theme { Light, Dark };

} // namespace studio::platform
