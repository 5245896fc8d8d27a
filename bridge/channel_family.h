#pragma once

#include "bridge/command_family.h"
#include "bridge/parked_messages.h"

#include <memory>

namespace studio::bridge {

inline constexpr std::string_view channel_family = "__SHELL_CHANNEL__";

// The internal family through which pages pull parked channel messages ("fetch", with the
// parked message's id in the Shell-Channel-Id header). Registered after every family that
// opens channels.
std::unique_ptr<CommandFamily> make_channel_family(std::shared_ptr<ParkedMessages> parked);

} // namespace studio::bridge
