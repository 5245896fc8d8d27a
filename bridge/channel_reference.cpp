#include "bridge/channel_reference.h"

#include <charconv>
#include <string>

namespace studio::bridge {

Result<std::uint32_t> parse_decimal_u32(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end) {
        return Error{"not a decimal unsigned 32-bit number"};
    }
    return value;
}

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
