#pragma once

#include "support/result.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace studio::bridge {

// Nesting deeper than this is refused: later steps walk JSON values recursively, and a page
// must not be able to exhaust the stack with a few kilobytes of brackets.
inline constexpr std::size_t json_depth_limit = 128;

// Parses JSON that came from a page; failures carry the parser's message.
Result<nlohmann::json> parse_page_json(std::string_view text);

} // namespace studio::bridge
