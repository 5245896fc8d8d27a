#pragma once

#include <string>

namespace studio::shell {

enum class MouseEventType { Down, Up };

// A side-button press or release to be replayed in the page, positions in web view
// coordinates (whole numbers).
struct SyntheticMouseEvent {
    MouseEventType type = MouseEventType::Down;
    int button = 3;
    int buttons = 0;
    int x = 0;
    int y = 0;
    int screen_x = 0;
    int screen_y = 0;
    int detail = 1;
    bool ctrl_key = false;
    bool meta_key = false;
    bool shift_key = false;
    bool alt_key = false;
};

// A script that dispatches the event to the element under the pointer and evaluates
// to true when the page did not cancel it. Every value is written as JSON.
std::string mouse_event_script(const SyntheticMouseEvent& event);

} // namespace studio::shell
