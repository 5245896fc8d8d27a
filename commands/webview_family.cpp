/*
 * Answers questions about web views from what the desktop reports at the time of the call. The
 * position and size commands share one wrapper that finds the target's rectangle and hands it to a
 * small reader, while the listing command needs no target.
 */
#include "commands/webview_family.h"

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

// A command over the target web view's rectangle.
bridge::TableFamily::Command
from_bounds(std::function<ordered_json(const platform::Rectangle&)> read) {
    // The reader is moved into the command, which outlives this call, and it runs only once a
    // rectangle is known.
    return
        [read = std::move(read)](const Invocation& invocation) -> Result<bridge::InvokeResponse> {
            std::string label = TRY(target_label(invocation, invocation.source.webview_label));
            platform::Desktop& desktop = invocation.desktop;
            Result<std::optional<platform::Rectangle>> bounds = desktop.web_views.bounds(label);
            // Two layers are unwrapped in turn: a failed query is a runtime error, while a
            // successful query without a rectangle means the web view was not found.
            if (!bounds) {
                return runtime_error(bounds.error());
            }
            if (!*bounds) {
                return bridge::error_reply("webview not found");
            }
            return bridge::ordered_json_reply(read(**bounds));
        };
}

Result<bridge::InvokeResponse> all_webviews(const Invocation& invocation) {
    platform::Desktop& desktop = invocation.desktop;
    // Starts as an array so that having no web views answers [] and not null. Each entry becomes
    // an object because its inner lists are pairs that begin with a string.
    ordered_json list = ordered_json::array();
    for (const platform::WebViewReference& reference : desktop.web_views.references()) {
        list.push_back({{"window_label", reference.window_label}, {"label", reference.label}});
    }
    return bridge::ordered_json_reply(list);
}

} // namespace

std::unique_ptr<bridge::CommandFamily> make_webview_family() {
    std::vector<std::pair<std::string, bridge::TableFamily::Command>> commands = {
        {"get_all_webviews", all_webviews},
        {"webview_position", from_bounds([](const platform::Rectangle& bounds) {
             return position_json(bounds.position);
         })},
        {"webview_size",
         from_bounds([](const platform::Rectangle& bounds) { return size_json(bounds.size); })},
    };
    return std::make_unique<bridge::TableFamily>(
        "webview", std::move(commands),
        bridge::TableFamilyOptions{.scope = bridge::CommandScope::Plugin,
                                   .page_script = std::string(scripts::print)});
}

} // namespace studio::commands
