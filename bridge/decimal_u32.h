#pragma once

#include "support/result.h"

#include <cstdint>
#include <string_view>

namespace studio::bridge {

// Decimal digits with an optional leading "+", at most 4294967295: the one number form that
// the bridge accepts in headers and references.
Result<std::uint32_t> parse_decimal_u32(std::string_view text);

} // namespace studio::bridge
