#pragma once

#include "platform/geometry.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace studio::platform {

enum class WindowEventKind {
    Resized,
    Moved,
    CloseRequested,
    Destroyed,
    Focused,
    Unfocused,
    ScaleFactorChanged,
    ThemeChanged,
    DragDrop,
};

// A new scale factor and the content area's physical size at it.
struct ScaleChange {
    double scale_factor = 1;
    PhysicalSize size;
};

enum class DragPhase { Enter, Over, Drop, Leave };

// A drag over a window's web view. `paths` are the dragged files (for Enter and Drop); the
// position is in the web view's own units from its top-left corner.
struct FileDrag {
    DragPhase phase = DragPhase::Over;
    std::vector<std::string> paths;
    double x = 0;
    double y = 0;
};

// What the event carries: the new size (Resized), the new outer position (Moved), the scale
// change, the new theme, the drag; nothing for the other kinds.
using WindowEventData =
    std::variant<std::monostate, PhysicalSize, PhysicalPosition, ScaleChange, Theme, FileDrag>;

struct WindowEvent {
    std::string label;
    WindowEventKind kind;
    WindowEventData data = {};
};

// Lets a listener stop what an event announces (a close, an exit).
class PreventHandle {
  public:
    void prevent() { m_prevented = true; }
    bool prevented() const { return m_prevented; }

  private:
    bool m_prevented = false;
};

struct ReadyEvent {};
struct MenuEvent {
    std::string id;
};
struct ExitRequestedEvent {
    std::optional<int> code;
    PreventHandle* prevent = nullptr;
};
struct ExitEvent {};

// The notifications the run loop hands to the layers above.
using RunEvent = std::variant<ReadyEvent, WindowEvent, MenuEvent, ExitRequestedEvent, ExitEvent>;

} // namespace studio::platform
