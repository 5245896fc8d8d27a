/*
 * Turns one mouse event into script text by filling an embedded template with JSON values. The
 * position goes in twice: as separate x and y values and as the client coordinates of the event's
 * options.
 */
#include "shell/mouse_event_script.h"

#include "bridge/script_template.h"
#include "shell/embedded_scripts.h"

#include <nlohmann/json.hpp>

namespace studio::shell {

std::string mouse_event_script(const SyntheticMouseEvent& event) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    const nlohmann::json init = {
        {"bubbles", true},
        {"cancelable", true},
        {"composed", true},
        {"button", event.button},
        {"buttons", event.buttons},
        {"clientX", event.x},
        {"clientY", event.y},
        {"screenX", event.screen_x},
        {"screenY", event.screen_y},
        {"detail", event.detail},
        {"ctrlKey", event.ctrl_key},
        {"metaKey", event.meta_key},
        {"shiftKey", event.shift_key},
        {"altKey", event.alt_key},
    };
    // Held as JSON so that it reaches the script as a quoted string.
    const nlohmann::json type = event.type == MouseEventType::Down ? "mousedown" : "mouseup";
    return bridge::fill_template(
        scripts::side_button_event,
        {.values = {{"x", event.x}, {"y", event.y}, {"type", type}, {"init", init}}});
}

} // namespace studio::shell
