#pragma once

#include <string>
#include <string_view>

namespace studio::support {

// Percent-decodes `input` to bytes; a "%" not followed by two hex digits is kept
// as it is.
std::string percent_decode(std::string_view input);

// `bytes` as valid UTF-8: every maximal invalid subpart becomes U+FFFD, as the
// WHATWG "UTF-8 decode without BOM" does. A leading BOM is kept.
std::string utf8_lossy(std::string_view bytes);

// Percent-decodes `input` and repairs the result as UTF-8.
std::string percent_decode_lossy(std::string_view input);

// Whether `bytes` is valid UTF-8.
bool is_valid_utf8(std::string_view bytes);

} // namespace studio::support
