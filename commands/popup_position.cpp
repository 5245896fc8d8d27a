/*
 * Decodes a pop-up position from JSON. The outer object's single key picks the unit, and the unit
 * picks the number type both coordinates must convert to before they are widened to double. The
 * first failing check ends the decoding with its message.
 */
#include "commands/popup_position.h"

#include "bridge/json_conversion.h"

#include <cstdint>

namespace studio::commands {

namespace {

// Converts through Number first, so the unit's own number type decides what is accepted; a double
// then holds every 32-bit integer exactly.
template <typename Number> Result<double> coordinate(const nlohmann::json& value) {
    auto number = TRY(bridge::from_json<Number>(value));
    return static_cast<double>(number);
}

template <typename Number>
Result<PopupPosition> point(PopupPosition::Unit unit, const nlohmann::json& value) {
    const nlohmann::json* x = nullptr;
    const nlohmann::json* y = nullptr;
    if (value.is_array()) {
        if (value.size() != 2)
            return Error{"invalid length " + std::to_string(value.size()) +
                         ", expected a position of two numbers"};
        x = &value[0];
        y = &value[1];
    } else if (value.is_object()) {
        // Both fields are looked up before either is decoded, so {"x": "a"} reports the missing
        // `y`, not the bad `x`. Other members are ignored.
        auto found_x = value.find("x");
        auto found_y = value.find("y");
        if (found_x == value.end())
            return Error{"missing field `x`"};
        if (found_y == value.end())
            return Error{"missing field `y`"};
        x = &*found_x;
        y = &*found_y;
    } else {
        return Error{"invalid type: expected a position object or array"};
    }
    auto decoded_x = TRY(coordinate<Number>(*x));
    auto decoded_y = TRY(coordinate<Number>(*y));
    return PopupPosition{unit, decoded_x, decoded_y};
}

} // namespace

Result<PopupPosition> decode_popup_position(const nlohmann::json& value) {
    // The size check also makes begin() below safe to dereference, since an empty object stops
    // here.
    if (!value.is_object() || value.size() != 1)
        return Error{"expected an object with one member, `Physical` or `Logical`"};
    const auto member = value.begin();
    const std::string& name = member.key();
    const nlohmann::json& inner = member.value();
    if (name == "Physical")
        return point<std::int32_t>(PopupPosition::Unit::Physical, inner);
    if (name == "Logical")
        return point<double>(PopupPosition::Unit::Logical, inner);
    return Error{"unknown variant `" + name + "`, expected `Physical` or `Logical`"};
}

} // namespace studio::commands
