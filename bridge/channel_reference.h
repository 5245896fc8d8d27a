#pragma once

#include "support/result.h"

#include <cstdint>
#include <string_view>

namespace studio::bridge {

// The page-side handler of a channel, named in arguments as "__CHANNEL__:<id>".
struct ChannelReference {
    std::uint32_t id = 0;
};

Result<ChannelReference> parse_channel_reference(std::string_view text);

} // namespace studio::bridge
