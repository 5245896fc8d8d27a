#include "bridge/byte_array_json.h"

#include <array>
#include <cstring>

namespace studio::bridge {

namespace {

// Every byte's decimal text, padded to four characters so that each is copied whole; only
// its length counts.
struct DecimalBytes {
    std::array<std::array<char, 4>, 256> text{};
    std::array<std::uint8_t, 256> length{};

    constexpr DecimalBytes() {
        for (unsigned value = 0; value < 256; ++value) {
            std::uint8_t digits = value >= 100 ? 3 : value >= 10 ? 2 : 1;
            unsigned rest = value;
            for (int i = digits - 1; i >= 0; --i) {
                text[value][static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
                rest /= 10;
            }
            length[value] = digits;
        }
    }
};

constexpr DecimalBytes decimal_bytes;

} // namespace

void append_byte_array_json(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t start = out.size();
    // At most three digits and a comma per byte, and the brackets; the last byte's padded
    // copy ends within that too.
    out.resize(start + bytes.size() * 4 + 2);
    char* cursor = out.data() + start;
    *cursor++ = '[';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) {
            *cursor++ = ',';
        }
        const std::uint8_t byte = bytes[i];
        std::memcpy(cursor, decimal_bytes.text[byte].data(), 4);
        cursor += decimal_bytes.length[byte];
    }
    *cursor++ = ']';
    out.resize(static_cast<std::size_t>(cursor - out.data()));
}

} // namespace studio::bridge
