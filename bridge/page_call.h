#pragma once

#include "bridge/invoke_response.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace studio::bridge {

// JSON values longer than this that are objects or arrays reach the page as text that the
// page parses, which is much cheaper for the engine than an object literal of the same size.
inline constexpr std::size_t json_parse_threshold = 10240;

// Every script below is one call of a root-object function with one JSON array whose first
// element is the document token: the engine runs a script of the form `a.b.c(<JSON>)` without
// compiling it, and the page function does nothing in a document that drew another token.

// Makes the page call runCallback with `id` and the JSON value `json_text`.
std::string run_callback_script(std::string_view token, std::uint32_t id,
                                std::string_view json_text);

// Bytes travel as base64 text, which the page decodes: a script a third the size of the
// numbers written out, and no number literals to parse.

// Makes the page call runCallback with `id` and the bytes as an array of numbers.
std::string run_callback_bytes_script(std::string_view token, std::uint32_t id, const Bytes& bytes);

// Makes the page call a channel's handler with {message: <ArrayBuffer of bytes>, index}.
std::string channel_bytes_script(std::string_view token, std::uint32_t channel, const Bytes& bytes,
                                 std::uint32_t index);

// Makes the page fetch parked message `parked` and hand it to the channel's handler with
// `index`.
std::string channel_fetch_script(std::string_view token, std::uint32_t channel,
                                 std::uint32_t parked, std::uint32_t index);

// The reply over the message channel for one request: the success id with the JSON value or
// the bytes as an array of numbers, or the error id with the error value.
std::string reply_script(std::string_view token, std::uint32_t callback, std::uint32_t error,
                         const InvokeResponse& response);

// A document token as the page drew it: up to 32 lower-case hex digits. Anything else is no
// token, and page calls carrying it reach no document.
std::string valid_document_token(std::string_view text);

} // namespace studio::bridge
