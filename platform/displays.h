#pragma once

#include "platform/geometry.h"
#include "support/result.h"

#include <optional>
#include <string_view>
#include <vector>

namespace studio::platform {

// The displays and the pointer, in desktop coordinates. Main thread only.
class Displays {
  public:
    virtual ~Displays() = default;

    // Every display, in the order the system lists them.
    virtual Result<std::vector<Monitor>> monitors() const = 0;
    virtual Result<std::optional<Monitor>> primary() const = 0;
    // The display that holds the window; none when the system cannot tell.
    virtual Result<std::optional<Monitor>> of_window(std::string_view label) const = 0;
    virtual Result<CursorPosition> pointer() const = 0;
};

} // namespace studio::platform
