/*
 * Finds commands by name in two tables: those in m_commands return their response, which invoke()
 * sends at once, and the later commands are given the responder itself. serves() and commands()
 * cover both tables.
 */
#include "bridge/table_family.h"

#include <algorithm>

namespace studio::bridge {

TableFamily::TableFamily(std::string name, std::vector<std::pair<std::string, Command>> commands,
                         TableFamilyOptions options)
    : m_name(std::move(name)), m_commands(std::move(commands)), m_options(std::move(options)) {}

namespace {

template <typename Entries> auto find_entry(const Entries& entries, std::string_view command) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry.first == command; });
}

} // namespace

bool TableFamily::serves(std::string_view command) const {
    return find_entry(m_commands, command) != m_commands.end() ||
           find_entry(m_options.later_commands, command) != m_options.later_commands.end();
}

std::vector<std::string_view> TableFamily::commands() const {
    std::vector<std::string_view> names;
    for (const auto& entry : m_commands)
        names.push_back(entry.first);
    for (const auto& entry : m_options.later_commands)
        names.push_back(entry.first);
    return names;
}

void TableFamily::invoke(Invocation invocation, Responder responder) {
    // The later commands are searched first, so a name present in both tables answers later.
    if (auto later = find_entry(m_options.later_commands, invocation.command);
        later != m_options.later_commands.end()) {
        // The command now owns the responder; if it lets it go unanswered, the responder's
        // destructor reports the request.
        later->second(invocation, std::move(responder));
        return;
    }
    auto found = find_entry(m_commands, invocation.command);
    // The caller must have made sure that serves() is true for the command, since the entry is
    // used directly.
    Result<InvokeResponse> response = found->second(invocation);
    responder.respond(response ? std::move(*response) : error_reply(response.error()));
}

InvokeResponse reply_from(const Result<nlohmann::json>& result) {
    if (!result) {
        return error_reply(result.error());
    }
    return json_reply(*result);
}

// ordered_json keeps its keys in insertion order while plain json sorts them, so this overload
// avoids a conversion that would lose the order.
InvokeResponse reply_from(const Result<nlohmann::ordered_json>& result) {
    if (!result) {
        return error_reply(result.error());
    }
    return ordered_json_reply(*result);
}

} // namespace studio::bridge
