#pragma once

#include "platform/geometry.h"

#include <optional>

namespace studio::shell {

// What the shell last reported about one window. The window system reports more often than
// anything changes (a configure notice for every move, a settings notice for every theme
// property), and pages hear only of real changes. Each method records the new value and says
// whether it differs from the last one.
class WindowChanges {
  public:
    // The scale factor and theme the window was created with.
    WindowChanges(double scale_factor, platform::Theme theme)
        : m_scale_factor(scale_factor), m_theme(theme) {}

    bool resized(platform::PhysicalSize size);
    bool moved(platform::PhysicalPosition position);
    // A change smaller than the double's machine epsilon is none, and is not recorded.
    bool rescaled(double scale_factor);
    bool theme_changed(platform::Theme theme);

  private:
    std::optional<platform::PhysicalSize> m_size;
    std::optional<platform::PhysicalPosition> m_position;
    double m_scale_factor;
    platform::Theme m_theme;
};

} // namespace studio::shell
