#include "shell/mouse_event_script.h"

#include <nlohmann/json.hpp>

namespace studio::shell {

std::string mouse_event_script(const SyntheticMouseEvent& event) {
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
    const nlohmann::json type = event.type == MouseEventType::Down ? "mousedown" : "mouseup";
    const nlohmann::json x = event.x;
    const nlohmann::json y = event.y;
    // MouseEventInit cannot set the position read-outs that depend on scrolling and
    // layout; they are pinned to the pointer position as own properties instead.
    return "(function () {\n"
           "  const target = document.elementFromPoint(" +
           x.dump() + ", " + y.dump() +
           ")\n"
           "    || document.body || document.documentElement;\n"
           "  if (!target) return true;\n"
           "  const event = new MouseEvent(" +
           type.dump() + ", " + init.dump() +
           ");\n"
           "  for (const [name, value] of [['x', " +
           x.dump() + "], ['y', " + y.dump() +
           "],\n"
           "      ['layerX', " +
           x.dump() + "], ['layerY', " + y.dump() +
           "],\n"
           "      ['pageX', " +
           x.dump() + "], ['pageY', " + y.dump() +
           "]])\n"
           "    Object.defineProperty(event, name, { value });\n"
           "  return target.dispatchEvent(event);\n"
           "})()";
}

} // namespace studio::shell
