/*
 * Builds a command family with a single command, which reads an id from the call and asks the
 * desktop to close that resource for the sender.
 */
#include "commands/resources_family.h"

#include "bridge/table_family.h"
#include "commands/desktop_target.h"

#include <utility>
#include <vector>

namespace studio::commands {

namespace {

Result<bridge::InvokeResponse> close(const bridge::Invocation& invocation) {
    std::uint32_t rid = TRY(invocation.arguments().required<std::uint32_t>("rid"));
    platform::Desktop& desktop = invocation.desktop;
    const platform::ResourceId id{rid};
    // The sender's web view and window label are passed along with the id. A false result becomes
    // an error reply, and success answers null.
    if (!desktop.resources.close(invocation.source.page.document().web_view,
                                 invocation.source.window_label, id)) {
        return bridge::error_reply(platform::invalid_resource_id(id).message);
    }
    return bridge::json_reply(nlohmann::json());
}

} // namespace

std::unique_ptr<bridge::CommandFamily> make_resources_family() {
    return std::make_unique<bridge::TableFamily>(
        "resources",
        std::vector<std::pair<std::string, bridge::TableFamily::Command>>{{"close", close}});
}

} // namespace studio::commands
