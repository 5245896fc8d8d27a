#pragma once

#include "bridge/command_family.h"
#include "support/result.h"

#include <string>
#include <string_view>

namespace studio::commands {

// What the window and web view families share: the desktop of an invocation and the target
// named by its optional "label".

// The window system's failures reach pages as "runtime error: <reason>".
Error runtime_error(std::string_view reason);

// The desktop the call may ask; a call that no shell delivered has none to ask.
Result<platform::Desktop*> desktop_of(const bridge::Invocation& invocation);

// The optional text "label": absent, null or empty names the sender (`sender`), anything else
// is the label itself.
Result<std::string> target_label(const bridge::Invocation& invocation, const std::string& sender);

} // namespace studio::commands
