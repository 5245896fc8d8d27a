#pragma once

#include <cstdint>
#include <span>

namespace studio::context {

// The icon every window gets unless it has its own: the decoded "icons/32x32.png",
// 32 by 32 pixels, 8-bit RGBA, rows top to bottom. The pixels are compiled in and
// referenced, never copied.
struct Icon {
    std::span<const std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

Icon default_window_icon();

} // namespace studio::context
