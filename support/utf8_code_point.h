#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace studio::support {

// Decodes the UTF-8 sequence that starts at `pos` and moves `pos` past it. An invalid
// sequence (overlong forms, surrogates and values beyond U+10FFFF included) gives nothing
// and moves `pos` past its first byte only, so a caller that skips it resumes in step.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos);

} // namespace studio::support
