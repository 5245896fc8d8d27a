#pragma once

#include "bridge/invoke_request.h"
#include "bridge/json_conversion.h"
#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace studio::bridge {

// Reads a command's arguments from its request body by key. Every failure is already the full
// text the page receives ("invalid args `key` for command `name`: ..."), so families only
// forward it.
class CommandArguments {
  public:
    // `command` is the command name without its family prefix.
    CommandArguments(std::string_view command, const Body& body);

    template <typename T> Result<T> required(std::string_view key) const {
        const nlohmann::json* member = TRY(lookup(key, Presence::Required));
        return convert<T>(key, *member);
    }

    // Missing and null members are both "none".
    template <typename T> Result<std::optional<T>> optional(std::string_view key) const {
        const nlohmann::json* member = TRY(lookup(key, Presence::Optional));
        if (member == nullptr || member->is_null()) {
            return std::optional<T>();
        }
        T value = TRY(convert<T>(key, *member));
        return std::optional<T>(std::move(value));
    }

    // The failure of argument `key` for a reason a family found itself (a value out of its
    // range).
    Error invalid(std::string_view key, std::string_view reason) const;

  private:
    enum class Presence { Required, Optional };

    // The member under `key`, or null when an optional member is missing.
    Result<const nlohmann::json*> lookup(std::string_view key, Presence presence) const;

    template <typename T>
    Result<T> convert(std::string_view key, const nlohmann::json& value) const {
        Result<T> converted = from_json<T>(value);
        if (!converted) {
            return invalid(key, converted.error());
        }
        return converted;
    }

    std::string m_command;
    const Body& m_body;
};

} // namespace studio::bridge
