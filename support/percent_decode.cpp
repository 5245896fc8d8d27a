/*
 * Turns percent-escaped text into bytes and checks or repairs bytes as UTF-8. The validity check
 * and the repair share `valid_sequence_at`, which judges one sequence at a time: the check stops
 * at the first bad one, and the repair replaces it and moves on. The lossy decode chains decoding
 * and repair.
 */
#include "support/percent_decode.h"

#include <cstdint>

namespace studio::support {
namespace {

// Returns -1 for a character that is not a hex digit.
int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Length of the valid UTF-8 sequence at `pos`, or 0 with `consumed` set to the
// length of the maximal invalid subpart to replace.
std::size_t valid_sequence_at(std::string_view bytes, std::size_t pos, std::size_t& consumed) {
    auto byte = static_cast<unsigned char>(bytes[pos]);
    consumed = 1;
    if (byte < 0x80) {
        return 1;
    }
    std::size_t needed = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xbf;
    // Starts at C2 because C0 and C1 could only begin overlong two-byte forms.
    if (byte >= 0xc2 && byte <= 0xdf) {
        needed = 1;
    } else if (byte >= 0xe0 && byte <= 0xef) {
        needed = 2;
        // Excludes overlong forms and surrogates.
        lower = byte == 0xe0 ? 0xa0 : 0x80;
        upper = byte == 0xed ? 0x9f : 0xbf;
    } else if (byte >= 0xf0 && byte <= 0xf4) {
        needed = 3;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        lower = byte == 0xf0 ? 0x90 : 0x80;
        upper = byte == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i <= needed; ++i) {
        if (pos + i >= bytes.size()) {
            consumed = i;
            return 0;
        }
        auto next = static_cast<unsigned char>(bytes[pos + i]);
        if (next < lower || next > upper) {
            // The offending byte is not consumed, as it may start a sequence itself. E2 82 41
            // gives `consumed` 2, so one replacement is written and the 'A' survives.
            consumed = i;
            return 0;
        }
        // Only the second byte has a narrowed range; later ones take any continuation byte.
        lower = 0x80;
        upper = 0xbf;
    }
    return needed + 1;
}

} // namespace

std::string percent_decode(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Both digits must lie inside the input, so a "%4" at the end is copied unchanged.
        if (input[i] == '%' && i + 2 < input.size()) {
            int high = hex_value(input[i + 1]);
            int low = hex_value(input[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // The loop's own increment skips the third character. Output is not decoded again:
                // "%2541" becomes "%41".
                i += 2;
                continue;
            }
        }
        out.push_back(input[i]);
    }
    return out;
}

bool is_valid_utf8(std::string_view bytes) {
    std::size_t consumed = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t length = valid_sequence_at(bytes, pos, consumed);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t consumed = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t length = valid_sequence_at(bytes, pos, consumed);
        if (length == 0) {
            // A replacement takes three bytes, so the output can outgrow the reserved size.
            out.append("\xEF\xBF\xBD");
            pos += consumed;
        } else {
            out.append(bytes.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

std::string percent_decode_lossy(std::string_view input) {
    // Decoding must come first, since one character may span several escapes, as in "%C3%A9".
    return utf8_lossy(percent_decode(input));
}

} // namespace studio::support
