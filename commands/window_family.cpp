/*
 * Answers a page's questions about windows and displays, and toggles maximizing. Commands with a
 * target window first resolve its label and fetch a fresh state, and they fail before doing
 * anything else if the window is unknown. Small factories turn a reader, a state member or a
 * display query into a command, so the table at the end mostly pairs names with them. Failures
 * reported by the window system or the displays go through runtime_error.
 */
#include "commands/window_family.h"

#include "bridge/page_scripts.h"
#include "bridge/script_template.h"
#include "bridge/table_family.h"
#include "commands/desktop_json.h"
#include "commands/desktop_target.h"
#include "commands/embedded_scripts.h"

#include <functional>
#include <utility>
#include <vector>

namespace studio::commands {

namespace {

using bridge::Invocation;
using nlohmann::ordered_json;
using platform::WindowState;

// The target window of a call, as the window system sees it now.
struct Target {
    // Borrowed from the invocation, so a Target must not outlive the call it was made for.
    platform::Desktop& desktop;
    std::string label;
    // A copy taken at lookup; it does not follow changes made to the window afterwards.
    WindowState state;
};

// Looks one window up and keeps two failures apart: a query that fails becomes a runtime error,
// and a query that succeeds without a state means there is no such window. The label is moved into
// the result only after the query has used it.
Result<Target> find_target(const Invocation& invocation, std::string label,
                           platform::WindowPlacement placement) {
    platform::Desktop& desktop = invocation.desktop;
    Result<std::optional<WindowState>> state = desktop.windows.state(label, placement);
    if (!state) {
        return runtime_error(state.error());
    }
    if (!*state) {
        return Error{"window not found"};
    }
    return Target{desktop, std::move(label), std::move(**state)};
}

// Resolves the label, then looks the window up. monitor_from_point takes the two steps separately
// because it reads its own arguments between them.
Result<Target> target_of(const Invocation& invocation,
                         platform::WindowPlacement placement = platform::WindowPlacement::Omitted) {
    std::string label = TRY(target_label(invocation, invocation.source.window_label));
    return find_target(invocation, std::move(label), placement);
}

// A command that answers from the target window's state and takes no argument but "label".
bridge::TableFamily::Command from_state(std::function<ordered_json(const WindowState&)> read) {
    // The reader is kept by value because the command runs after this factory has returned. It is
    // called only with the state of a window that was found.
    return
        [read = std::move(read)](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
            Target target = TRY(target_of(invocation));
            return bridge::ordered_json_reply(read(target.state));
        };
}

// What a window system that keeps a figure to itself is said to have failed to do.
constexpr std::string_view unknown_position = "failed to get window position";
constexpr std::string_view unknown_size = "failed to get window size";
constexpr std::string_view unknown_state = "failed to get window state";

// A command that answers one figure of the target window's state that the window system may
// keep to itself, failing with `reason` where it does.
template <typename T>
bridge::TableFamily::Command
from_known(std::optional<T> WindowState::*figure, ordered_json (*write)(const T&),
           std::string_view reason,
           platform::WindowPlacement placement = platform::WindowPlacement::Omitted) {
    // Everything is captured by value, but the reason is only a view, so its text must live as
    // long as the command. The constants above qualify because they view string literals.
    return [figure, write, reason,
            placement](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
        Target target = TRY(target_of(invocation, placement));
        // The member pointer selects the figure, so one template serves positions, sizes and
        // flags. The test below asks whether a value is present, not whether it is true: a
        // minimized flag holding false is answered as false, and only an empty one fails.
        const std::optional<T>& value = target.state.*figure;
        if (!value) {
            return runtime_error(reason);
        }
        return bridge::ordered_json_reply(write(*value));
    };
}

// A command that asks the displays once the target window is known.
bridge::TableFamily::Command from_displays(std::function<Result<ordered_json>(const Target&)> ask) {
    return [ask = std::move(ask)](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
        Target target = TRY(target_of(invocation));
        // The query may fail, so its whole Result is handed on instead of being unwrapped here.
        return bridge::reply_from(ask(target));
    };
}

// Having no monitor is an answer and not a failure, so it is written as null.
ordered_json optional_monitor(const std::optional<platform::Monitor>& monitor) {
    return monitor ? monitor_json(*monitor) : ordered_json(nullptr);
}

// Turns the Result of a display query into a JSON Result, calling the writer only on success.
// Callers spell out T because it cannot be deduced from a lambda or function passed as a
// std::function.
template <typename T>
Result<ordered_json> answer(const Result<T>& asked,
                            const std::function<ordered_json(const T&)>& write) {
    if (!asked) {
        return runtime_error(asked.error());
    }
    return write(*asked);
}

// The left and top edges belong to the monitor, the right and bottom ones do not, so monitors that
// share an edge never both claim a point. With a monitor 1920 wide at x = 0, 1919.5 is inside and
// 1920 falls to the neighbour that starts there.
bool contains(const platform::Monitor& monitor, double x, double y) {
    const double left = monitor.position.x;
    const double top = monitor.position.y;
    return x >= left && x < left + monitor.size.width && y >= top && y < top + monitor.size.height;
}

Result<bridge::InvokeResponse> monitor_from_point(const Invocation& invocation) {
    // Every argument is read before the target is chosen: a malformed one fails first.
    bridge::CommandArguments arguments = invocation.arguments();
    std::string label = TRY(target_label(invocation, invocation.source.window_label));
    double x = TRY(arguments.required<double>("x"));
    double y = TRY(arguments.required<double>("y"));
    // The window plays no part in the geometry, yet it must exist: an unknown label fails the call
    // before the displays are asked.
    Target target =
        TRY(find_target(invocation, std::move(label), platform::WindowPlacement::Omitted));
    Result<std::vector<platform::Monitor>> monitors = target.desktop.displays.monitors();
    if (!monitors) {
        return runtime_error(monitors.error());
    }
    // The first match wins, so where mirrored or overlapping monitors share a point, the order of
    // the list decides. A point on no monitor answers null.
    for (const platform::Monitor& monitor : *monitors) {
        if (contains(monitor, x, y)) {
            return bridge::ordered_json_reply(monitor_json(monitor));
        }
    }
    return bridge::ordered_json_reply(ordered_json(nullptr));
}

// Maximizes or restores a resizable window; a window the user may not resize stays as it is.
Result<bridge::InvokeResponse> toggle_maximize(const Invocation& invocation) {
    Target target = TRY(target_of(invocation));
    // The new setting is the opposite of the state fetched just above. The reply is null whether
    // or not the window could be changed, so a page must ask for the state to learn the outcome.
    if (target.state.resizable) {
        Status changed =
            target.desktop.windows.set_maximized(target.label, !target.state.maximized);
        if (!changed) {
            return runtime_error(changed.error());
        }
    }
    return bridge::ordered_json_reply(ordered_json(nullptr));
}

// Takes a reference to match the writer signature from_known expects, with T being bool.
ordered_json flag_json(const bool& flag) {
    return ordered_json(flag);
}

// Every theme other than Dark is named "light".
std::string_view theme_name(platform::Theme theme) {
    return theme == platform::Theme::Dark ? "dark" : "light";
}

} // namespace

// No entry keeps window state between calls; whatever a command reads is fetched anew through its
// invocation.
std::unique_ptr<bridge::CommandFamily> make_window_family() {
    using State = const WindowState&;
    // Requested for the two positions and the outer size. The remaining lookups leave the
    // placement omitted, including the one for inner_size, which is read as a plain field.
    constexpr platform::WindowPlacement placed = platform::WindowPlacement::Included;
    std::vector<std::pair<std::string, bridge::TableFamily::Command>> commands = {
        {"title", from_state([](State state) { return ordered_json(state.title); })},
        {"scale_factor", from_state([](State state) { return ordered_json(state.scale_factor); })},
        {"inner_position",
         from_known(&WindowState::inner_position, position_json, unknown_position, placed)},
        {"outer_position",
         from_known(&WindowState::outer_position, position_json, unknown_position, placed)},
        {"inner_size", from_state([](State state) { return size_json(state.inner_size); })},
        {"outer_size", from_known(&WindowState::outer_size, size_json, unknown_size, placed)},
        {"is_fullscreen", from_state([](State state) { return ordered_json(state.fullscreen); })},
        {"is_minimized", from_known(&WindowState::minimized, flag_json, unknown_state)},
        {"is_maximized", from_state([](State state) { return ordered_json(state.maximized); })},
        {"is_focused", from_state([](State state) { return ordered_json(state.focused); })},
        {"is_decorated", from_state([](State state) { return ordered_json(state.decorated); })},
        {"is_resizable", from_state([](State state) { return ordered_json(state.resizable); })},
        {"is_maximizable", from_state([](State state) { return ordered_json(state.maximizable); })},
        {"is_minimizable", from_state([](State state) { return ordered_json(state.minimizable); })},
        {"is_closable", from_state([](State state) { return ordered_json(state.closable); })},
        {"is_visible", from_state([](State state) { return ordered_json(state.visible); })},
        {"is_enabled", from_state([](State state) { return ordered_json(state.enabled); })},
        {"is_always_on_top",
         from_state([](State state) { return ordered_json(state.always_on_top); })},
        {"theme", from_state([](State state) { return ordered_json(theme_name(state.theme)); })},
        {"current_monitor", from_displays([](const Target& target) {
             return answer<std::optional<platform::Monitor>>(
                 target.desktop.displays.of_window(target.label), optional_monitor);
         })},
        {"primary_monitor", from_displays([](const Target& target) {
             return answer<std::optional<platform::Monitor>>(target.desktop.displays.primary(),
                                                             optional_monitor);
         })},
        {"available_monitors", from_displays([](const Target& target) {
             return answer<std::vector<platform::Monitor>>(
                 target.desktop.displays.monitors(), [](const auto& monitors) {
                     // Starts as an array so that an empty monitor list is written as [] and not
                     // null.
                     ordered_json list = ordered_json::array();
                     for (const platform::Monitor& monitor : monitors) {
                         list.push_back(monitor_json(monitor));
                     }
                     return list;
                 });
         })},
        {"monitor_from_point", monitor_from_point},
        {"cursor_position", from_displays([](const Target& target) {
             return answer<platform::CursorPosition>(target.desktop.displays.pointer(target.label),
                                                     cursor_json);
         })},
        {"get_all_windows",
         [](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
             // Uses no target window, so this command cannot fail with "window not found".
             platform::Desktop& desktop = invocation.desktop;
             return bridge::ordered_json_reply(ordered_json(desktop.windows.labels()));
         }},
        {"internal_toggle_maximize", toggle_maximize},
    };
    // The drag-region script is a template whose os_name is filled in once, when the family is
    // built.
    return std::make_unique<bridge::TableFamily>(
        "window", std::move(commands),
        bridge::TableFamilyOptions{
            .scope = bridge::CommandScope::Plugin,
            .page_script = bridge::fill_template(scripts::drag_region,
                                                 {.values = {{"os_name", bridge::os_name}}})});
}

} // namespace studio::commands
