/*
 * Decodes one code point per call: the lead byte fixes the sequence length and the smallest value
 * that length may carry, and each continuation byte adds six bits.
 */
#include "support/utf8_code_point.h"

#include <cstdint>

namespace studio::support {

// `pos` must be below `text.size()`, as the lead byte is read unchecked.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    // From here `pos` is one past the lead byte, which is where the failure returns below leave
    // it.
    const std::size_t start = pos++;
    if (text.size() - start < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[start + i]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // C0 80 decodes to 0, under the two-byte minimum 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    pos = start + length;
    return value;
}

} // namespace studio::support
