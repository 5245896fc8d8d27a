/*
 * Splits a command name by slicing views of it without copying, so the caller's text must outlive
 * the result.
 */
#include "authority/command_name.h"

namespace studio::authority {

CommandName classify_command_name(std::string_view name) {
    constexpr std::string_view plugin_prefix = "plugin:";
    if (!name.starts_with(plugin_prefix)) {
        return CommandName{CommandKind::App, {}, name};
    }
    std::string_view rest = name.substr(plugin_prefix.size());
    auto bar = rest.find('|');
    if (bar == std::string_view::npos) {
        return CommandName{CommandKind::Plugin, rest, {}};
    }
    // A second bar ends the command: "plugin:a|b|c" gives family "a" and command "b", and the rest
    // is dropped.
    std::string_view command = rest.substr(bar + 1);
    return CommandName{CommandKind::Plugin, rest.substr(0, bar),
                       command.substr(0, command.find('|'))};
}

} // namespace studio::authority
