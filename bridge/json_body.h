#pragma once

#include "support/result.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace studio::bridge {

// Nesting deeper than this is refused: later steps walk JSON values recursively, and a page
// must not be able to exhaust the stack with a few kilobytes of brackets.
inline constexpr std::size_t json_depth_limit = 128;

// The longest parser message a failure carries. The parser quotes the token it stopped at,
// which a page can make as long as its whole text; the message goes back to the page (a
// console line, an error body), so only its start is kept.
inline constexpr std::size_t parse_error_length_limit = 240;

// Parses JSON that came from a page; failures carry the parser's message, cut to the limit
// above (on a character boundary, ending in "...").
Result<nlohmann::json> parse_page_json(std::string_view text);

} // namespace studio::bridge
