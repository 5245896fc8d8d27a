#include "bridge/table_family.h"

#include <algorithm>

namespace studio::bridge {

TableFamily::TableFamily(std::string name, std::vector<std::pair<std::string, Command>> commands,
                         TableFamilyOptions options)
    : m_name(std::move(name)), m_commands(std::move(commands)), m_options(std::move(options)) {}

bool TableFamily::serves(std::string_view command) const {
    return std::any_of(m_commands.begin(), m_commands.end(),
                       [&](const auto& entry) { return entry.first == command; });
}

void TableFamily::invoke(Invocation invocation, Responder responder) {
    auto found = std::find_if(m_commands.begin(), m_commands.end(),
                              [&](const auto& entry) { return entry.first == invocation.command; });
    Result<InvokeResponse> response = found->second(invocation);
    responder.respond(response ? std::move(*response) : error_reply(response.error()));
}

InvokeResponse reply_from(const Result<nlohmann::json>& result) {
    if (!result) {
        return error_reply(result.error());
    }
    return json_reply(*result);
}

InvokeResponse reply_from(const Result<nlohmann::ordered_json>& result) {
    if (!result) {
        return error_reply(result.error());
    }
    return ordered_json_reply(*result);
}

} // namespace studio::bridge
