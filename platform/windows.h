#pragma once

#include "platform/geometry.h"
#include "support/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace studio::platform {

// What the window system says about one window at the moment it is asked.
struct WindowState {
    std::string title;
    double scale_factor = 1;
    // The content area is the window's client area, the menu bar included.
    PhysicalPosition inner_position;
    PhysicalPosition outer_position;
    PhysicalSize inner_size;
    PhysicalSize outer_size;
    bool fullscreen = false;
    bool minimized = false;
    bool maximized = false;
    bool focused = false;
    bool decorated = true;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    bool visible = true;
    bool enabled = true;
    bool always_on_top = false;
    Theme theme = Theme::Light;
};

// What a read of a window's state includes besides the window's title, flags and inner size.
// Where the window sits on the desktop (both positions) and the size of its frame are asked of
// the window system, a round trip each, so a read leaves them at zero unless it needs them.
enum class WindowPlacement { Omitted, Included };

// The windows of the run as the command families reach them, by label. Main thread only.
// Asking never changes the window, so it produces no window events.
class Windows {
  public:
    virtual ~Windows() = default;

    // Every window's label, in no defined order.
    virtual std::vector<std::string> labels() const = 0;

    // The window's state; no value when no window has the label. Fails with the window
    // system's reason when it cannot answer (for example once the run loop has ended).
    virtual Result<std::optional<WindowState>> state(std::string_view label,
                                                     WindowPlacement placement) const = 0;

    // Maximizes the window, or restores it when it is maximized.
    virtual Status set_maximized(std::string_view label, bool maximized) = 0;
};

} // namespace studio::platform
