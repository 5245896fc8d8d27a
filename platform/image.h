#pragma once

#include "platform/resource.h"

#include <cstdint>
#include <vector>

namespace studio::platform {

// An image a page made from RGBA pixels: 4 bytes per pixel, rows in order, kept exactly as
// received. The byte count is not compared with the size here; whoever draws the image checks
// that they match. Never changed once made.
class Image : public Resource {
  public:
    Image(std::vector<std::uint8_t> rgba, std::uint32_t width, std::uint32_t height)
        : m_rgba(std::move(rgba)), m_width(width), m_height(height) {}

    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }
    std::uint32_t width() const { return m_width; }
    std::uint32_t height() const { return m_height; }

  private:
    std::vector<std::uint8_t> m_rgba;
    std::uint32_t m_width;
    std::uint32_t m_height;
};

} // namespace studio::platform
