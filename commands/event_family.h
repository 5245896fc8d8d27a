#pragma once

#include "bridge/command_family.h"
#include "bridge/event_bus.h"

#include <memory>
#include <string_view>

namespace studio::commands {

// The argument error's reason for a name that breaks the event-name rule.
inline constexpr std::string_view invalid_event_name_message =
    "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";

// The error of a `listen` whose document went before its listener could be recorded there. No
// page ever reads it: the answer goes to that document, which is gone.
inline constexpr std::string_view listener_document_gone_message =
    "the document that asked to listen is gone";

// The event family: pages listen to, stop listening to, and emit events through `events`.
std::unique_ptr<bridge::CommandFamily> make_event_family(bridge::EventBus& events);

} // namespace studio::commands
