#pragma once

#include "support/result.h"

#include <string>

namespace studio::authority {

// A fresh per-run invoke key: 16 bytes from the system's random source, Z85-encoded
// into 20 printable characters. Fails only when the system cannot supply random bytes.
Result<std::string> generate_invoke_key();

} // namespace studio::authority
