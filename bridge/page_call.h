#pragma once

#include "bridge/invoke_response.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace studio::bridge {

// Evaluates one script in the page that a request or channel belongs to.
using EvaluateScript = std::function<void(std::string script)>;

// Value texts longer than this that are objects or arrays go through JSON.parse, which is
// much cheaper for the engine than an object literal of the same size.
inline constexpr std::size_t json_parse_threshold = 10240;

// The script text of a JSON value for a page call.
std::string script_value(std::string_view json_text);

// A script that makes the page call runCallback with `id` and the value written as
// `value_script` (already script text). When the value is JSON the whole script is JSON in a
// single call, which the engine runs without compiling it.
std::string run_callback_script(std::uint32_t id, std::string_view value_script);

// The script text of bytes for a page call: an array of numbers.
std::string byte_array_script(const Bytes& bytes);

// The reply over the message channel for one request: the success id with the JSON value or
// the bytes as an array of numbers, or the error id with the error value.
std::string reply_script(std::uint32_t callback, std::uint32_t error,
                         const InvokeResponse& response);

} // namespace studio::bridge
