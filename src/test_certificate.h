#pragma once

#include <string_view>

namespace studio::app {

// The PEM certificate a test build trusts for the studio host; empty in release builds.
extern const std::string_view test_certificate_pem;

} // namespace studio::app
