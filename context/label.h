#pragma once

#include "support/result.h"

#include <string_view>

namespace studio::context {

inline constexpr std::string_view kInvalidLabelMessage =
    "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.";

// True when every character of `label` is a Unicode letter or digit, or one of "-", "/",
// ":" and "_". Text that is not valid UTF-8 is not a valid label.
bool is_valid_label(std::string_view label);

// The same rule as a status carrying kInvalidLabelMessage.
Status check_label(std::string_view label);

} // namespace studio::context
