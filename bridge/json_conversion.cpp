/*
 * Converts JSON values to the argument types families read, refusing a mismatch instead of
 * coercing it. Two kinds of failure are kept apart: "invalid type" when the JSON kind is wrong,
 * and "invalid value" when an integer is of the right kind but out of range. The unsigned and list
 * conversions share templates, and lists convert their elements through the same from_json
 * specialisations as single values.
 */
#include "bridge/json_conversion.h"

#include <limits>

namespace studio::bridge {

namespace {

// How a value that did not fit is named in the converter's messages.
std::string unexpected(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "boolean `" + value.dump() + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "integer `" + value.dump() + "`";
    case nlohmann::json::value_t::number_float:
        return "floating point `" + value.dump() + "`";
    case nlohmann::json::value_t::string:
        // A plain dump throws on text that is not UTF-8; replacing the bad bytes keeps the error
        // path from failing itself.
        return "string " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case nlohmann::json::value_t::array:
        return "sequence";
    default:
        return "map";
    }
}

// Reads the widest unsigned form first and narrows only after the range check. For u8, 200 is
// returned, 300 gives "invalid value: integer `300`, expected u8", and 1.5 gives an invalid type.
// Even 2.0 is refused, since the parser stores it as floating point.
template <typename Unsigned>
Result<Unsigned> to_unsigned(const nlohmann::json& value, std::string_view expected) {
    // The parser stores a non-negative integer as unsigned, but a value built in code may hold
    // it as a signed one; both are the same number.
    const bool non_negative =
        value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    if (non_negative) {
        auto number = value.get<std::uint64_t>();
        if (number <= std::numeric_limits<Unsigned>::max()) {
            return static_cast<Unsigned>(number);
        }
    } else if (!value.is_number_integer()) {
        // A negative integer skips this return and gets the invalid value message below: it is an
        // integer, just not one in range.
        return invalid_type(value, expected);
    }
    return Error{"invalid value: " + unexpected(value) + ", expected " + std::string(expected)};
}

template <typename Element> Result<std::vector<Element>> to_vector(const nlohmann::json& value) {
    if (!value.is_array()) {
        return invalid_type(value, "a sequence");
    }
    std::vector<Element> out;
    out.reserve(value.size());
    for (const nlohmann::json& element : value) {
        // The element's own message is what a failure reports, without its position: in a byte
        // list, [1, 300] complains about `300` as a u8.
        out.push_back(TRY(from_json<Element>(element)));
    }
    return out;
}

} // namespace

Error invalid_type(const nlohmann::json& value, std::string_view expected) {
    return Error{"invalid type: " + unexpected(value) + ", expected " + std::string(expected)};
}

// Accepts whatever it is given, null included, for commands that take raw JSON.
template <> Result<nlohmann::json> from_json(const nlohmann::json& value) {
    return value;
}

template <> Result<std::string> from_json(const nlohmann::json& value) {
    if (!value.is_string()) {
        return invalid_type(value, "a string");
    }
    return value.get<std::string>();
}

template <> Result<bool> from_json(const nlohmann::json& value) {
    if (!value.is_boolean()) {
        return invalid_type(value, "a boolean");
    }
    return value.get<bool>();
}

template <> Result<double> from_json(const nlohmann::json& value) {
    // Integers count as numbers too, so 5 reads as 5.0; those beyond 2^53 may be rounded.
    if (!value.is_number()) {
        return invalid_type(value, "f64");
    }
    return value.get<double>();
}

template <> Result<std::uint8_t> from_json(const nlohmann::json& value) {
    return to_unsigned<std::uint8_t>(value, "u8");
}

template <> Result<std::uint32_t> from_json(const nlohmann::json& value) {
    return to_unsigned<std::uint32_t>(value, "u32");
}

template <> Result<std::int32_t> from_json(const nlohmann::json& value) {
    // The unsigned test must come first, because is_number_integer is true for unsigned values as
    // well. Read as a signed 64-bit number, 18446744073709551615 would become -1 and pass the
    // range check below.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
        }
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    } else {
        return invalid_type(value, "i32");
    }
    return Error{"invalid value: " + unexpected(value) + ", expected i32"};
}

template <> Result<std::vector<std::string>> from_json(const nlohmann::json& value) {
    return to_vector<std::string>(value);
}

template <> Result<std::vector<std::uint32_t>> from_json(const nlohmann::json& value) {
    return to_vector<std::uint32_t>(value);
}

// Bytes inside JSON arrive as an array of numbers, each of which must lie between 0 and 255.
template <> Result<Bytes> from_json(const nlohmann::json& value) {
    return to_vector<std::uint8_t>(value);
}

template <> Result<ChannelReference> from_json(const nlohmann::json& value) {
    // The kind is checked before get_ref, which throws when the value is not a string.
    if (!value.is_string()) {
        return invalid_type(value, "a string");
    }
    return parse_channel_reference(value.get_ref<const std::string&>());
}

} // namespace studio::bridge
