/*
 * Percent-encodes bytes according to a chosen encode set. `in_set_slow` spells out the sets' rules
 * and runs while the table is built at compile time; afterwards the lookup and the encoder test
 * one bit per byte in that table.
 */
#include "support/percent_encoding.h"

#include <array>
#include <cstdint>

namespace studio::support {
namespace {

constexpr bool contains(std::string_view chars, unsigned char c) {
    return chars.find(static_cast<char>(c)) != std::string_view::npos;
}

constexpr bool in_set_slow(unsigned char c, EncodeSet set) {
    // Control characters, DEL and all non-ASCII bytes belong to every set, so the cases below only
    // list printable characters.
    if (c < 0x20 || c > 0x7e) {
        return true;
    }
    constexpr std::string_view path = " \"#<>?^`{}";
    constexpr std::string_view userinfo = "/:;=@[\\]|";
    switch (set) {
    case EncodeSet::C0Control:
        return false;
    case EncodeSet::Fragment:
        return contains(" \"<>`", c);
    case EncodeSet::Query:
        return contains(" \"#<>", c);
    case EncodeSet::SpecialQuery:
        return contains(" \"#<>'", c);
    case EncodeSet::Path:
        return contains(path, c);
    case EncodeSet::Userinfo:
        return contains(path, c) || contains(userinfo, c);
    case EncodeSet::Component:
        // Only this set holds '%'. With it "%20" becomes "%2520", while the other sets leave
        // existing escapes alone.
        return contains(path, c) || contains(userinfo, c) || contains("$%&+,", c);
    }
    return true;
}

// One bit per set for each byte, so that the hot loop is one table load and a test.
constexpr std::array<std::uint8_t, 256> build_table() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned c = 0; c < table.size(); ++c) {
        // The bound relies on `Component` being the last enumerator, and the 8-bit entries have
        // room for eight sets at most.
        for (unsigned set = 0; set <= static_cast<unsigned>(EncodeSet::Component); ++set) {
            if (in_set_slow(static_cast<unsigned char>(c), static_cast<EncodeSet>(set))) {
                table[c] |= static_cast<std::uint8_t>(1u << set);
            }
        }
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> encode_table = build_table();

std::uint8_t set_bit(EncodeSet set) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(set));
}

} // namespace

bool in_encode_set(unsigned char byte, EncodeSet set) {
    return encode_table[byte] & set_bit(set);
}

// `input` must not be a view into `out`, because appending may move that buffer.
void percent_encode_append(std::string& out, std::string_view input, EncodeSet set) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const std::uint8_t bit = set_bit(set);
    // Bytes that stay as they are are copied in runs.
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        auto byte = static_cast<unsigned char>(input[i]);
        if (encode_table[byte] & bit) {
            // Copies the unescaped run before this byte, which is empty when two escaped bytes are
            // adjacent.
            out.append(input.substr(run_start, i - run_start));
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20".
            const char escaped[3] = {'%', hex[byte >> 4], hex[byte & 0xf]};
            out.append(escaped, 3);
            run_start = i + 1;
        }
    }
    // Copies the tail after the last escape, or the whole input when nothing was escaped.
    out.append(input.substr(run_start));
}

} // namespace studio::support
