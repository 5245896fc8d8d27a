#pragma once

#include <string>
#include <string_view>

namespace studio::authority {

// The texts a page receives when its command is not run. Each is sent as is, with the
// placeholder filled and nothing added.

// The command authority refused the request; `name` is the full name as received.
std::string not_allowed_by_acl(std::string_view name);

// No command family of that name is registered.
std::string plugin_not_found(std::string_view family);

// The family (or the program's own handler) does not serve the command. For a plugin
// command this is the command part without "plugin:" and the family; for an app command
// the full name — `Dispatch::command` holds the right one in both cases.
std::string command_not_found(std::string_view command);

} // namespace studio::authority
