/*
 * Checks the commands that tell a page about its window, the displays and the pointer, mostly by
 * comparing the exact text of the answer. The fixture fills a fake desktop with one focused window
 * and two displays, and tests change those parts before a call to reach the edge cases. Failures
 * of the window system come from small classes that replace the fake windows or displays in a
 * second desktop. The last test runs the family's page script in a script engine and plays mouse
 * presses to it.
 */
#include "commands/window_family.h"
#include "family_call.h"
#include "script_engine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace studio::commands {
namespace {

using nlohmann::json;

// The first display, at the default position 0,0. Its work area starts 30 pixels down and is 994
// high, which together make the full 1024, so the area and the full size cannot be mistaken for
// each other.
platform::Monitor screen() {
    platform::Monitor monitor;
    monitor.name = "Screen 0";
    monitor.size = {1280, 1024};
    monitor.work_area = {{0, 30}, {1280, 994}};
    return monitor;
}

class WindowFamilyTest : public ::testing::Test {
  protected:
    WindowFamilyTest() {
        // Inner and outer figures all differ, so a command that reads the wrong one fails. The
        // frame adds 1 pixel at the left and 20 at the top, and one more at the right and bottom:
        // 800 + 2 = 802 and 600 + 21 = 621. Fields not set here keep their defaults, which the
        // answer table checks as well.
        platform::WindowState state;
        state.title = "Tolvenique";
        state.inner_position = {10, 40};
        state.outer_position = {9, 20};
        state.inner_size = {800, 600};
        state.outer_size = {802, 621};
        state.focused = true;
        m_parts.windows.states["main"] = state;
        // Stands directly to the right of the first display, sharing the edge at x = 1280. It gets
        // no name, so that the answer has to write `null`, and its scale factor differs from the
        // default.
        platform::Monitor side;
        side.size = {640, 480};
        side.position = {1280, 0};
        side.work_area = {{1280, 0}, {640, 480}};
        side.scale_factor = 2;
        m_parts.displays.displays = {screen(), side};
        m_parts.displays.cursor = {12.5, 7};
    }

    std::string call(std::string command, json body = json::object()) {
        return testing::call_family(*m_family, std::move(command), std::move(body), m_desktop);
    }

    testing::FakeDesktopParts m_parts;
    // Refers to `m_parts`, which therefore has to come first among the members. Tests can change
    // the parts after this point and the next call sees the change.
    platform::Desktop m_desktop = m_parts.desktop();
    std::unique_ptr<bridge::CommandFamily> m_family = make_window_family();
};

TEST_F(WindowFamilyTest, AnswersWithTheShapesAndKeyOrderPagesExpect) {
    // The answers are compared as text, so the order of the keys counts, not only their values.
    // Scale factors and pointer positions are written as floating-point numbers, such as `1.0` and
    // `7.0`, while sizes and window positions are whole numbers.
    const std::string monitor =
        R"({"name":"Screen 0","size":{"width":1280,"height":1024},"position":{"x":0,"y":0},)"
        R"("workArea":{"position":{"x":0,"y":30},"size":{"width":1280,"height":994}},)"
        R"("scaleFactor":1.0})";
    const std::string unnamed =
        R"({"name":null,"size":{"width":640,"height":480},"position":{"x":1280,"y":0},)"
        R"("workArea":{"position":{"x":1280,"y":0},"size":{"width":640,"height":480}},)"
        R"("scaleFactor":2.0})";
    const std::vector<std::pair<std::string, std::string>> table = {
        {"title", "\"Tolvenique\""},
        {"scale_factor", "1.0"},
        {"inner_position", R"({"x":10,"y":40})"},
        {"outer_position", R"({"x":9,"y":20})"},
        {"inner_size", R"({"width":800,"height":600})"},
        {"outer_size", R"({"width":802,"height":621})"},
        {"is_fullscreen", "false"},
        {"is_minimized", "false"},
        {"is_maximized", "false"},
        {"is_focused", "true"},
        {"is_decorated", "true"},
        {"is_resizable", "true"},
        {"is_maximizable", "true"},
        {"is_minimizable", "true"},
        {"is_closable", "true"},
        {"is_visible", "true"},
        {"is_enabled", "true"},
        {"is_always_on_top", "false"},
        {"theme", "\"light\""},
        {"current_monitor", monitor},
        {"primary_monitor", monitor},
        {"available_monitors", "[" + monitor + "," + unnamed + "]"},
        {"cursor_position", R"({"x":12.5,"y":7.0})"},
        {"get_all_windows", R"(["main"])"},
    };
    for (const auto& [command, expected] : table) {
        EXPECT_EQ(call(command), expected) << command;
    }
}

TEST_F(WindowFamilyTest, ChoosesTheTargetWindowByLabel) {
    m_parts.windows.states["other"].title = "Other";
    // A missing, null or empty label falls back to `main`. `Main` differs in case and is not
    // found, and the number 5 is refused as an argument before a window is looked up.
    const std::vector<std::pair<json, std::string>> table = {
        {json::object(), "\"Tolvenique\""},
        {{{"label", nullptr}}, "\"Tolvenique\""},
        {{{"label", ""}}, "\"Tolvenique\""},
        {{{"label", "other"}}, "\"Other\""},
        {{{"label", "Main"}}, "error: window not found"},
        {{{"label", 5}},
         "error: invalid args `label` for command `title`: invalid type: integer `5`, expected "
         "a string"},
    };
    for (const auto& [body, expected] : table) {
        EXPECT_EQ(call("title", body), expected) << body;
    }
    // The unknown label fails commands that ask the displays too; the window list ignores it.
    EXPECT_EQ(call("current_monitor", {{"label", "Main"}}), "error: window not found");
    EXPECT_EQ(call("cursor_position", {{"label", "Main"}}), "error: window not found");
    EXPECT_EQ(call("get_all_windows", {{"label", "Main"}}), R"(["main","other"])");
}

// A display covers its left and top edges but not its right and bottom ones. So y = 1023.5 is
// still on the first display and 1024 is not, and x = 1280 belongs to the second. That one ends at
// 1280 + 640 = 1920 and at y = 480; its scale factor of 2 does not stretch the area. A point on no
// display gives `null`, not an error.
TEST_F(WindowFamilyTest, MonitorFromPoint) {
    EXPECT_EQ(json::parse(call("monitor_from_point", {{"x", 100}, {"y", 1023.5}}))["name"],
              "Screen 0");
    // The second display has no name, so a null name together with a found display tells it from
    // the first.
    EXPECT_EQ(json::parse(call("monitor_from_point", {{"x", 1280}, {"y", 0}}))["name"], nullptr);
    for (const json& outside : {json{{"x", -1}, {"y", 0}}, json{{"x", 100}, {"y", 1024}},
                                json{{"x", 1920}, {"y", 10}}, json{{"x", 1300}, {"y", 480}}}) {
        EXPECT_EQ(call("monitor_from_point", outside), "null") << outside;
    }
    EXPECT_EQ(call("monitor_from_point", {{"x", 1}}),
              "error: invalid args `y` for command `monitor_from_point`: command "
              "monitor_from_point missing required key y");
    // Whole numbers such as 100 are accepted for a coordinate, but a number in quotes is not
    // converted.
    EXPECT_EQ(call("monitor_from_point", {{"x", "1"}, {"y", 1}}),
              "error: invalid args `x` for command `monitor_from_point`: invalid type: string "
              "\"1\", expected f64");
    // Arguments are read before the target is chosen.
    EXPECT_EQ(call("monitor_from_point", {{"label", "Main"}, {"x", 1}}),
              "error: invalid args `y` for command `monitor_from_point`: command "
              "monitor_from_point missing required key y");
    // With both coordinates valid the unknown label is reported, even though the point alone would
    // be enough to find the display.
    EXPECT_EQ(call("monitor_from_point", {{"label", "Main"}, {"x", 1}, {"y", 1}}),
              "error: window not found");
}

TEST_F(WindowFamilyTest, FiguresTheWindowSystemKeepsToItselfAreRuntimeErrors) {
    // As on Wayland: no position, no minimized state, and a frame the compositor draws.
    platform::WindowState& state = m_parts.windows.states["main"];
    // Each of these fields is optional, and an empty one turns into the error for its own command.
    // The inner size and the maximized state stay known and have to be answered as usual.
    state.inner_position.reset();
    state.outer_position.reset();
    state.outer_size.reset();
    state.minimized.reset();
    const std::vector<std::pair<std::string, std::string>> table = {
        {"inner_position", "error: runtime error: failed to get window position"},
        {"outer_position", "error: runtime error: failed to get window position"},
        {"outer_size", "error: runtime error: failed to get window size"},
        {"is_minimized", "error: runtime error: failed to get window state"},
        {"inner_size", R"({"width":800,"height":600})"},
        {"is_maximized", "false"},
    };
    for (const auto& [command, expected] : table) {
        EXPECT_EQ(call(command), expected) << command;
    }
    // A frame known without a place: only the positions fail.
    state.outer_size = platform::PhysicalSize{800, 662};
    EXPECT_EQ(call("outer_size"), R"({"width":800,"height":662})");
    EXPECT_EQ(call("outer_position"), "error: runtime error: failed to get window position");
    // The window is looked up before its position is read, so an unknown label wins over a missing
    // position.
    EXPECT_EQ(call("outer_position", {{"label", "Main"}}), "error: window not found");
}

TEST_F(WindowFamilyTest, ThePointerIsAskedAboutTheTargetWindow) {
    m_parts.windows.states["other"].title = "Other";
    // The fake keeps the label it was last asked about. Asking for `other` first and `main` second
    // makes that label change, so a fixed answer would not pass.
    for (const char* label : {"other", "main"}) {
        EXPECT_EQ(call("cursor_position", {{"label", label}}), R"({"x":12.5,"y":7.0})");
        EXPECT_EQ(m_parts.displays.pointer_window, label);
    }
    // The empty label is resolved before the displays are asked: they get `main`, not the empty
    // text.
    EXPECT_EQ(call("cursor_position", {{"label", ""}}), R"({"x":12.5,"y":7.0})");
    EXPECT_EQ(m_parts.displays.pointer_window, "main");
}

TEST_F(WindowFamilyTest, NumbersThatAreNotFiniteAreWrittenAsNull) {
    // JSON has no way to write NaN or infinity, so both coordinates have to become `null` for the
    // page to be able to parse the answer.
    m_parts.displays.cursor = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()};
    // The sum of these doubles is not the double nearest to 0.3. The answer has to keep the last
    // digits, so that reading it back gives the same value.
    m_parts.windows.states["main"].scale_factor = 0.1 + 0.2;
    EXPECT_EQ(call("cursor_position"), R"({"x":null,"y":null})");
    EXPECT_EQ(call("scale_factor"), "0.30000000000000004");
}

TEST_F(WindowFamilyTest, NoDisplayIsNullNotAnError) {
    // With no display a single monitor is `null`, while the list stays a list and is empty, so a
    // page can loop over it without a check.
    m_parts.displays.displays.clear();
    EXPECT_EQ(call("current_monitor"), "null");
    EXPECT_EQ(call("primary_monitor"), "null");
    EXPECT_EQ(call("available_monitors"), "[]");
}

// Two calls bring the window back to where it began. A window that is not resizable keeps its
// state, whether maximized or not, and the command still answers `null`, so the page cannot tell
// from the answer that nothing changed.
TEST_F(WindowFamilyTest, ToggleMaximizeChangesOnlyResizableWindows) {
    EXPECT_EQ(call("internal_toggle_maximize"), "null");
    EXPECT_TRUE(m_parts.windows.states["main"].maximized);
    EXPECT_EQ(call("internal_toggle_maximize"), "null");
    EXPECT_FALSE(m_parts.windows.states["main"].maximized);

    for (bool maximized : {false, true}) {
        m_parts.windows.states["main"].resizable = false;
        m_parts.windows.states["main"].maximized = maximized;
        EXPECT_EQ(call("internal_toggle_maximize"), "null");
        EXPECT_EQ(m_parts.windows.states["main"].maximized, maximized);
    }
    // The window `other` of earlier tests does not exist here, as each test gets a fixture of its
    // own.
    EXPECT_EQ(call("internal_toggle_maximize", {{"label", "other"}}), "error: window not found");
}

// Windows whose window system has gone away, as after the run loop has ended.
class ClosedWindows final : public platform::Windows {
  public:
    // The list is empty, but the test still expects the error from `state`, so the failure must
    // not be reported as a window that was not found.
    std::vector<std::string> labels() const override { return {}; }
    Result<std::optional<platform::WindowState>> state(std::string_view,
                                                       platform::WindowPlacement) const override {
        return Error{"the event loop has been closed"};
    }
    Status set_maximized(std::string_view, bool) override {
        return Error{"the event loop has been closed"};
    }
};

// Displays that fail on each question. The pointer has an error text of its own, so the test can
// see that the text is passed on and not replaced by the one for monitors.
class ClosedDisplays final : public platform::Displays {
  public:
    Result<std::vector<platform::Monitor>> monitors() const override { return failure(); }
    Result<std::optional<platform::Monitor>> primary() const override { return failure(); }
    Result<std::optional<platform::Monitor>> of_window(std::string_view) const override {
        return failure();
    }
    Result<platform::CursorPosition> pointer(std::string_view) const override {
        return Error{"failed to get cursor position"};
    }

  private:
    static Error failure() { return Error{"failed to get monitor"}; }
};

TEST_F(WindowFamilyTest, TheWindowSystemsFailuresAreRuntimeErrors) {
    ClosedWindows closed;
    // Only the windows are replaced; the other parts are the fixture's. The desktop refers to
    // `closed`, so that object is declared first and outlives it.
    platform::Desktop gone{m_parts.web_views, closed, m_parts.displays, m_parts.resources,
                           m_parts.menus};
    EXPECT_EQ(testing::call_family(*m_family, "is_visible", json::object(), gone),
              "error: runtime error: the event loop has been closed");

    ClosedDisplays no_displays;
    // The windows are still the fixture's, so the target `main` is found and the errors can only
    // come from the displays.
    platform::Desktop blind{m_parts.web_views, m_parts.windows, no_displays, m_parts.resources,
                            m_parts.menus};
    for (const char* command : {"current_monitor", "primary_monitor", "available_monitors"}) {
        EXPECT_EQ(testing::call_family(*m_family, command, json::object(), blind),
                  "error: runtime error: failed to get monitor")
            << command;
    }
    EXPECT_EQ(testing::call_family(*m_family, "cursor_position", json::object(), blind),
              "error: runtime error: failed to get cursor position");
    // The coordinates are valid, so the command gets past its arguments and fails when it asks for
    // the monitors.
    EXPECT_EQ(
        testing::call_family(*m_family, "monitor_from_point", json{{"x", 0}, {"y", 0}}, blind),
        "error: runtime error: failed to get monitor");
}

TEST_F(WindowFamilyTest, CommandsTheFamilyDoesNotServe) {
    // Granted by the table, answered "Command {} not found" by the registry.
    EXPECT_FALSE(m_family->serves("activity_name"));
    EXPECT_FALSE(m_family->serves("scene_identifier"));
    EXPECT_FALSE(m_family->serves("set_title"));
}

TEST(WindowFamily, PageScriptAsksToDragOrToggleOnADragRegion) {
    bridge::testing::ScriptEngine engine;
    // Builds just enough of a page for the script: elements with a tag and attributes, and a
    // document that keeps one listener for each event type. `press` sends a mouse down and then a
    // mouse up if the script listens for it, both at the same point, so the pointer does not seem
    // to have moved. `path` runs from the pressed element outwards and `detail` is the click
    // count. The stubs must exist before the page script runs, because it registers its listeners
    // at once.
    engine.run(R"(
        globalThis.invoked = [];
        window.__SHELL_INTERNALS__ = { invoke: (command) => { invoked.push(command); } };
        globalThis.HTMLElement = function () {};
        function element(tag, attributes) {
          const made = Object.create(HTMLElement.prototype);
          made.tagName = tag;
          made.hasAttribute = (name) => name in attributes;
          made.getAttribute = (name) => (name in attributes ? attributes[name] : null);
          return made;
        }
        const listeners = {};
        globalThis.document = { addEventListener: (type, listener) => { listeners[type] = listener; } };
        globalThis.press = function (path, detail) {
          const event = { button: 0, detail, target: path[0], composedPath: () => path,
                          preventDefault() {}, stopImmediatePropagation() {},
                          clientX: 1, clientY: 1 };
          listeners.mousedown(event);
          if (listeners.mouseup) listeners.mouseup(event);
        };
        globalThis.region = element('DIV', { 'data-shell-drag-region': '' });
        globalThis.button = element('BUTTON', {});
        globalThis.deep = element('DIV', { 'data-shell-drag-region': 'deep' });
    )");
    EXPECT_EQ(engine.run("(function () {" + make_window_family()->page_script() + "})();"), "");
    // Four presses give three commands. A single press on the region starts a drag and a double
    // press toggles maximize. The button inside the `deep` region gives nothing, since a press on
    // a control must stay with the control, while a press on the `deep` element itself starts a
    // drag.
    engine.run("press([region], 1); press([region], 2); press([button, deep], 1);"
               "press([deep], 1);");
    EXPECT_EQ(engine.text_of("invoked.join(' ')"),
              "plugin:window|start_dragging plugin:window|internal_toggle_maximize "
              "plugin:window|start_dragging");
}

} // namespace
} // namespace studio::commands
