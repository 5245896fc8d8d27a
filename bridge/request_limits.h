#pragma once

#include <cstddef>
#include <string_view>

namespace studio::bridge {

// The largest request the bridge reads. Checked before a body is read or an envelope parsed,
// so no frame can make the UI process hold or parse more than this for one request. Large
// enough for a 4K RGBA image as raw bytes over the scheme, or as a JSON array of numbers over
// the message channel.
inline constexpr std::size_t max_scheme_body_bytes = 256u * 1024 * 1024;
inline constexpr std::size_t max_envelope_bytes = 160u * 1024 * 1024;

inline constexpr std::string_view body_too_large = "request body too large";
inline constexpr std::string_view message_too_large = "message too large";

} // namespace studio::bridge
