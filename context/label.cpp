#include "context/label.h"

#include "support/utf8_code_point.h"

#include <algorithm>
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

} // namespace

bool is_valid_label(std::string_view label) {
    std::size_t pos = 0;
    while (pos < label.size()) {
        const auto code_point = support::next_code_point(label, pos);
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
