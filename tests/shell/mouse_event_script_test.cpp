/*
 * Checks that a SyntheticMouseEvent becomes script text that builds a MouseEvent, finds the
 * element under the point and dispatches the event to it.
 */
#include "shell/mouse_event_script.h"

#include <gtest/gtest.h>

namespace studio::shell {
namespace {

TEST(MouseEventScript, CarriesTheEventAsJson) {
    SyntheticMouseEvent event;
    event.type = MouseEventType::Up;
    event.button = 4;
    event.buttons = 1;
    event.x = 12;
    event.y = 34;
    event.screen_x = 112;
    event.screen_y = 134;
    event.detail = 2;
    event.shift_key = true;
    const auto script = mouse_event_script(event);
    EXPECT_NE(script.find("new MouseEvent(\"mouseup\", {"), std::string::npos) << script;
    // Each part is searched for separately, so their order is free. The element is looked up at
    // the client point 12, 34 and not at the screen point, and the unset ctrlKey is still written,
    // as false.
    for (const char* part :
         {"\"button\":4", "\"buttons\":1", "\"clientX\":12", "\"clientY\":34", "\"screenX\":112",
          "\"screenY\":134", "\"detail\":2", "\"shiftKey\":true", "\"ctrlKey\":false",
          "\"bubbles\":true", "\"cancelable\":true", "\"composed\":true",
          "document.elementFromPoint(12, 34)", "return target.dispatchEvent(event)"})
        EXPECT_NE(script.find(part), std::string::npos) << part;
}

TEST(MouseEventScript, MouseDownNamesItsType) {
    // An event with no field set is a mouse down.
    EXPECT_NE(mouse_event_script({}).find("\"mousedown\""), std::string::npos);
}

} // namespace
} // namespace studio::shell
