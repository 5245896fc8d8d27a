#pragma once

#include "bridge/command_family.h"
#include "support/result.h"

#include <string>
#include <string_view>

namespace studio::commands {

// What the window and web view families share: the target named by an optional "label".

// The window system's failures reach pages as "runtime error: <reason>".
Error runtime_error(std::string_view reason);

// The optional text "label": absent, null or empty names the sender (`sender`), anything else
// is the label itself.
Result<std::string> target_label(const bridge::Invocation& invocation, const std::string& sender);

} // namespace studio::commands
