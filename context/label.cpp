#include "context/label.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace studio::context {
namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Letters and digits of every script: the Unicode Alphabetic property plus the Number
// categories, as sorted ranges. A table keeps the rule the same on every system, where
// the C library's classification depends on the locale the process happens to run in.
constexpr CodePointRange kAlphanumeric[] = {
#include "context/unicode_alnum_ranges.inc"
};

bool is_alphanumeric(char32_t code_point) {
    const auto* it = std::upper_bound(
        std::begin(kAlphanumeric), std::end(kAlphanumeric), code_point,
        [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return it != std::begin(kAlphanumeric) && code_point <= std::prev(it)->last;
}

// Decodes one UTF-8 sequence at `pos`, advancing it; nothing for an invalid sequence
// (overlong forms, surrogates and values beyond U+10FFFF included).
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
        return std::nullopt;
    }
    if (text.size() - pos < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(text[pos + i]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += length;
    return value;
}

} // namespace

bool is_valid_label(std::string_view label) {
    std::size_t pos = 0;
    while (pos < label.size()) {
        const auto code_point = next_code_point(label, pos);
        if (!code_point) {
            return false;
        }
        const char32_t c = *code_point;
        if (c != U'-' && c != U'/' && c != U':' && c != U'_' && !is_alphanumeric(c)) {
            return false;
        }
    }
    return true;
}

Status check_label(std::string_view label) {
    if (!is_valid_label(label)) {
        return Error{std::string(kInvalidLabelMessage)};
    }
    return success();
}

} // namespace studio::context
