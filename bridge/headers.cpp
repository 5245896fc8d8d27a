/*
 * Stores request headers under lower-cased names, so that set and get agree whatever case the
 * caller used, and checks text byte by byte against the character ranges allowed in names and
 * values.
 */
#include "bridge/headers.h"

#include <algorithm>

namespace studio::bridge {

namespace {

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        // Only A to Z change, whatever the locale; bytes of UTF-8 text pass through untouched.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

} // namespace

void Headers::set(std::string_view name, std::string value) {
    m_values[lower_ascii(name)] = std::move(value);
}

std::optional<std::string_view> Headers::get(std::string_view name) const {
    auto found = m_values.find(lower_ascii(name));
    if (found == m_values.end()) {
        return std::nullopt;
    }
    // The view points into the stored value, so replacing that header ends its use.
    return found->second;
}

bool is_visible_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 32 && byte <= 126);
    });
}

bool is_valid_header_name(std::string_view name) {
    constexpr std::string_view token_symbols = "!#$%&'*+-.^_`|~";
    // all_of accepts an empty range, hence the separate test for an empty name.
    return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               token_symbols.find(c) != std::string_view::npos;
    });
}

bool is_valid_header_value(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Unlike is_visible_ascii, this lets bytes 128 to 255 through.
        return byte == '\t' || (byte >= 32 && byte != 127);
    });
}

} // namespace studio::bridge
