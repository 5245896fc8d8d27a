#pragma once

#include "platform/geometry.h"
#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio::platform {

// What the window system says about one window at the moment it is asked.
struct WindowState {
    std::string title;
    double scale_factor = 1;
    // The content area is the web view's part of the window.
    PhysicalSize inner_size;
    // Where the window is on the desktop and the size of its whole frame: none where the
    // window system keeps them from its clients (a Wayland compositor places every window
    // itself and tells no client where; the frame is known only where the program draws it).
    std::optional<PhysicalPosition> inner_position;
    std::optional<PhysicalPosition> outer_position;
    std::optional<PhysicalSize> outer_size;
    bool fullscreen = false;
    // None where the window system never tells (a Wayland compositor has no minimized state).
    std::optional<bool> minimized = false;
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
// the window system, a round trip each, so a read leaves them unknown unless it needs them.
enum class WindowPlacement { Omitted, Included };

// The windows of the run as the command families reach them, by label. Asking never changes
// the window, so it produces no window events.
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
