#pragma once

#include "support/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace studio::support {

// Z85, the base-85 encoding of ZeroMQ RFC 32: each group of 4 bytes, read big-endian,
// becomes 5 printable characters. The input length must be a multiple of 4.
Result<std::string> z85_encode(std::span<const std::uint8_t> bytes);

} // namespace studio::support
