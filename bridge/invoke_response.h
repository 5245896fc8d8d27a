#pragma once

#include "bridge/invoke_request.h"

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace studio::bridge {

// A command's successful JSON result, already serialised (nothing is "null").
struct JsonReply {
    std::string json_text;
};
struct BytesReply {
    Bytes bytes;
};
// A failed command; the value is normally a JSON string holding the error text.
struct ErrorReply {
    nlohmann::json value;
};

using InvokeResponse = std::variant<JsonReply, BytesReply, ErrorReply>;

InvokeResponse json_reply(const nlohmann::json& value);
// For results whose key order is part of their shape.
InvokeResponse ordered_json_reply(const nlohmann::ordered_json& value);
InvokeResponse error_reply(std::string text);

} // namespace studio::bridge
