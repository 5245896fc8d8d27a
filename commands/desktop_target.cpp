/*
 * Words window-system errors and finds the label a command acts on.
 */
#include "commands/desktop_target.h"

namespace studio::commands {

Error runtime_error(std::string_view reason) {
    return Error{"runtime error: " + std::string(reason)};
}

Result<std::string> target_label(const bridge::Invocation& invocation, const std::string& sender) {
    // If reading the label fails, that error is returned, not the sender.
    std::optional<std::string> label = TRY(invocation.arguments().optional<std::string>("label"));
    if (!label || label->empty()) {
        return sender;
    }
    return std::move(*label);
}

} // namespace studio::commands
