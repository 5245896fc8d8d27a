#pragma once

#include <optional>
#include <string>
#include <variant>

namespace studio::shell {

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

struct WindowEvent {
    std::string label;
    WindowEventKind kind;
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

// The notifications the run loop hands to the layers above, on the main thread.
using RunEvent = std::variant<ReadyEvent, WindowEvent, MenuEvent, ExitRequestedEvent, ExitEvent>;

} // namespace studio::shell
