#pragma once

#include "bridge/json_conversion.h"
#include "support/result.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

namespace studio::commands {

// Reads member `key` of a JSON object with `decode`, a function from a JSON value to a
// Result. A missing or null member is none; a member that does not decode is an error.
template <typename Decode>
auto optional_member(const nlohmann::json& object, std::string_view key, Decode decode)
    -> Result<std::optional<std::remove_cvref_t<decltype(*decode(object))>>> {
    using Value = std::remove_cvref_t<decltype(*decode(object))>;
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::optional<Value>();
    auto value = TRY(decode(*found));
    return std::optional<Value>(std::move(value));
}

template <typename T>
Result<std::optional<T>> optional_member(const nlohmann::json& object, std::string_view key) {
    return optional_member(object, key,
                           [](const nlohmann::json& value) { return bridge::from_json<T>(value); });
}

} // namespace studio::commands
