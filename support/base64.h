#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace studio::support {

// Appends bytes in base64 with the standard alphabet and "=" padding (RFC 4648, section 4).
void append_base64(std::string& out, std::span<const std::uint8_t> bytes);

} // namespace studio::support
