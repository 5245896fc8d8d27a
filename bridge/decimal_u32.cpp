/*
 * Drops one leading "+" and then requires the whole rest to be a number that fits: "+42" gives 42,
 * while "", "+", "-1", "4x" and "4294967296" fail.
 */
#include "bridge/decimal_u32.h"

#include <charconv>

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

} // namespace studio::bridge
