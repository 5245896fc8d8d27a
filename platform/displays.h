#pragma once

#include "platform/geometry.h"
#include "support/result.h"

#include <optional>
#include <string_view>
#include <vector>

namespace studio::platform {

// The displays and the pointer, in desktop coordinates.
class Displays {
  public:
    virtual ~Displays() = default;

    // Every display, in the order the system lists them.
    virtual Result<std::vector<Monitor>> monitors() const = 0;
    virtual Result<std::optional<Monitor>> primary() const = 0;
    // The display that holds the window; none when the system cannot tell.
    virtual Result<std::optional<Monitor>> of_window(std::string_view label) const = 0;
    // The pointer in desktop coordinates, the same for every window, where the window system
    // tells them. A Wayland compositor tells a client of the pointer only while it is over one
    // of the client's windows, and only in that window's coordinates: there the answer is the
    // pointer's position relative to the top-left corner of the content area of the window
    // `label`, and an error while the pointer is elsewhere.
    virtual Result<CursorPosition> pointer(std::string_view label) const = 0;
};

} // namespace studio::platform
