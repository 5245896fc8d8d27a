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

// Decimal digits with an optional leading "+", at most 4294967295: the one number form that
// the bridge accepts in headers and references.
Result<std::uint32_t> parse_decimal_u32(std::string_view text);

} // namespace studio::bridge
