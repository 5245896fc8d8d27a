#pragma once

#include <string_view>

namespace studio::authority {

// The internal bridge command that fetches parked channel data. It is never looked up
// in the command table: every page may use it.
inline constexpr std::string_view channel_fetch_command = "plugin:__SHELL_CHANNEL__|fetch";

enum class CommandKind {
    // "plugin:" + family + "|" + command, served by a command family.
    Plugin,
    // Any other name, served by the program's own command handler.
    App,
};

// A command name taken apart. The views point into the classified name.
struct CommandName {
    CommandKind kind;
    // Text after "plugin:" up to the first "|" (or the end); empty for app commands.
    std::string_view family;
    // For plugin commands the text after that "|" up to the next "|" or the end (empty
    // without a "|"); for app commands the whole name.
    std::string_view command;
};

CommandName classify_command_name(std::string_view name);

} // namespace studio::authority
