/*
 * Reads a handler id from text such as "__CHANNEL__:7", which gives id 7. A wrong prefix and a bad
 * number give the same error, which quotes the whole text.
 */
#include "bridge/channel_reference.h"

#include "bridge/decimal_u32.h"

#include <string>

namespace studio::bridge {

Result<ChannelReference> parse_channel_reference(std::string_view text) {
    constexpr std::string_view prefix = "__CHANNEL__:";
    if (text.starts_with(prefix)) {
        Result<std::uint32_t> id = parse_decimal_u32(text.substr(prefix.size()));
        if (id) {
            return ChannelReference{*id};
        }
    }
    return Error{"invalid channel value `" + std::string(text) +
                 "`, expected a string in the `__CHANNEL__:ID` format"};
}

} // namespace studio::bridge
