#pragma once

#include "bridge/headers.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace studio::bridge {

using Bytes = std::vector<std::uint8_t>;

// A request body: a JSON value, or raw bytes when the page sent a binary payload.
using Body = std::variant<nlohmann::json, Bytes>;

// One command call as either transport decoded it.
struct InvokeRequest {
    std::string cmd;
    std::uint32_t callback = 0;
    std::uint32_t error = 0;
    // The address that identifies the calling page: the Origin header over the scheme, the
    // page's address over the message channel.
    std::string caller_address;
    Body body = nlohmann::json::object();
    Headers headers;
    std::string invoke_key;
    // The token the sending document drew ("" when it sent none or an invalid one): the
    // answers and channel messages of the request reach only a document holding it.
    std::string document_token;
};

} // namespace studio::bridge
