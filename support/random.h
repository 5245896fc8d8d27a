#pragma once

#include "support/result.h"

#include <cstdint>
#include <span>

namespace studio::support {

// The operating system's cryptographic random source. Fails only when the system
// cannot supply random bytes; the error names the reason.
Status fill_random(std::span<std::uint8_t> bytes);

Result<std::uint32_t> random_u32();

} // namespace studio::support
