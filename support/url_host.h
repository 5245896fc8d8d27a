#pragma once

#include "support/result.h"

#include <string>
#include <string_view>

namespace studio::support {

// Special schemes have domains and IP addresses as hosts; the others have opaque
// hosts (or IPv6 addresses).
enum class HostKind { Domain, Opaque };

// Parses a URL host and returns it serialised: a lowercase ASCII domain, a dotted
// IPv4 address, a bracketed and compressed IPv6 address, or a percent-encoded
// opaque host.
Result<std::string> parse_host(std::string_view input, HostKind kind);

} // namespace studio::support
