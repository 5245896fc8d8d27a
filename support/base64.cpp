/*
 * Appends base64 text to a caller's string: it grows the string once, then writes through a raw
 * pointer, whole three-byte groups first and a padded tail last.
 */
#include "support/base64.h"

#include <string_view>

namespace studio::support {

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
static_assert(alphabet.size() == 64);

} // namespace

void append_base64(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t start = out.size();
    // Rounds up to whole groups, so 4 bytes give (4 + 2) / 3 * 4 = 8 characters; the unchecked
    // writes below must fill exactly this many.
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* cursor = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 |
                                    static_cast<std::uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
        *cursor++ = alphabet[group >> 18];
        *cursor++ = alphabet[(group >> 12) & 0x3f];
        *cursor++ = alphabet[(group >> 6) & 0x3f];
        *cursor++ = alphabet[group & 0x3f];
    }
    const std::size_t left = bytes.size() - i;
    if (left == 0) {
        return;
    }
    // Absent bytes count as zero bits: a lone 0x4d gives indexes 19 and 16, then two pads, "TQ==".
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (left == 2) {
        group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    }
    *cursor++ = alphabet[group >> 18];
    *cursor++ = alphabet[(group >> 12) & 0x3f];
    *cursor++ = left == 2 ? alphabet[(group >> 6) & 0x3f] : '=';
    *cursor = '=';
}

} // namespace studio::support
