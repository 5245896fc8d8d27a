#pragma once

#include "platform/menu_accelerator.h"

#include <optional>
#include <string_view>

namespace studio::commands {

// Parses an accelerator text such as "CmdOrCtrl+Shift+K". Nothing for a text that is not a
// valid accelerator: callers drop such a shortcut without an error.
std::optional<platform::Accelerator> parse_accelerator(std::string_view text);

} // namespace studio::commands
