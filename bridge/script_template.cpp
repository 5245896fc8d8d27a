/*
 * Fills the slots of a script template by copying it to the output from left to right. `position`
 * marks how much of the template has been copied, and inserted text goes straight to the output,
 * so it is not scanned again.
 */
#include "bridge/script_template.h"

#include <algorithm>

namespace studio::bridge {

namespace {

constexpr std::string_view value_prefix = "__TEMPLATE_";
constexpr std::string_view raw_prefix = "__RAW_";
constexpr std::string_view marker_end = "__";

template <typename T>
const T* find_slot(const std::vector<std::pair<std::string, T>>& slots, std::string_view name) {
    auto found = std::find_if(slots.begin(), slots.end(),
                              [&](const auto& slot) { return slot.first == name; });
    // If a name is given twice, the first slot wins.
    return found == slots.end() ? nullptr : &found->second;
}

// The script literal of a value: JSON with every non-ASCII character escaped, which also
// covers the line separators that some engines refuse inside string literals.
std::string script_literal(const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string fill_template(std::string_view text, const TemplateSlots& slots) {
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t marker = text.find("__", position);
        if (marker == std::string_view::npos) {
            break;
        }
        std::string_view rest = text.substr(marker);
        bool is_value = rest.starts_with(value_prefix);
        bool is_raw = !is_value && rest.starts_with(raw_prefix);
        // With neither prefix this number has no meaning; name_end is then npos and the branch
        // below leaves before using it.
        std::size_t name_begin = marker + (is_value ? value_prefix.size() : raw_prefix.size());
        std::size_t name_end =
            (is_value || is_raw) ? text.find(marker_end, name_begin) : std::string_view::npos;
        if (name_end == std::string_view::npos) {
            // Only one underscore is passed over, so that a marker starting at the next one is
            // still found. In `___RAW_x__` the search fails at 0 and matches at 1.
            out.append(text.substr(position, marker + 1 - position));
            position = marker + 1;
            continue;
        }
        std::string_view name = text.substr(name_begin, name_end - name_begin);
        // In `a__RAW_x__b` the marker starts at 1, the name is at 7, name_end is 8 and marker_stop
        // is 10, where the `b` follows.
        std::size_t marker_stop = name_end + marker_end.size();
        out.append(text.substr(position, marker - position));
        const nlohmann::json* value = is_value ? find_slot(slots.values, name) : nullptr;
        const std::string* raw = is_raw ? find_slot(slots.raw, name) : nullptr;
        if (value) {
            out.append(script_literal(*value));
        } else if (raw) {
            out.append(*raw);
        } else {
            out.append(text.substr(marker, marker_stop - marker));
        }
        position = marker_stop;
    }
    // Copies what follows the last marker. `position` may equal the text's size, for which
    // substr() gives an empty view.
    out.append(text.substr(position));
    return out;
}

} // namespace studio::bridge
