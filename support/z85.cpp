/*
 * Turns each 4-byte group into one 32-bit number and writes it as five base-85 digits through a
 * lookup alphabet.
 */
#include "support/z85.h"

#include <string_view>

namespace studio::support {

namespace {

constexpr std::string_view alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    ".-:+=^!/*?&<>()[]{}@%$#";
static_assert(alphabet.size() == 85);

} // namespace

// Empty input passes the length check and gives an empty string.
Result<std::string> z85_encode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 4 != 0) {
        return Error{"Z85 input length must be a multiple of 4"};
    }
    std::string text(bytes.size() / 4 * 5, '\0');
    auto out = text.begin();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t value = std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                              std::uint32_t{bytes[i + 2]} << 8 | std::uint32_t{bytes[i + 3]};
        // Most significant digit first.
        for (int digit = 4; digit >= 0; --digit) {
            // Remainders come out lowest digit first, so the group fills backwards: 0, 0, 0, 86
            // becomes "00011".
            out[digit] = alphabet[value % 85];
            value /= 85;
        }
        out += 5;
    }
    return text;
}

} // namespace studio::support
