#include "bridge/headers.h"

#include <algorithm>

namespace studio::bridge {

namespace {

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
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
    return found->second;
}

bool is_visible_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 32 && byte <= 126);
    });
}

} // namespace studio::bridge
