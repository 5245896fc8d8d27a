#pragma once

#include <string_view>

namespace studio::support {

// Compares two byte strings in time that depends only on their lengths, so that a
// caller probing a secret learns at most its length.
bool constant_time_equal(std::string_view a, std::string_view b);

} // namespace studio::support
