#pragma once

#include "support/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace studio::support {

// A version following Semantic Versioning 2.0.0: major.minor.patch with optional
// dot-separated pre-release and build identifiers.
struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release;
    std::vector<std::string> build;

    // The error text says what is wrong and where ("invalid leading zero in minor version
    // number", "unexpected character 'x' after patch version number", ...).
    static Result<SemanticVersion> parse(std::string_view text);

    // The canonical text: "1.0.3", "1.0.0-alpha.1+build.5".
    std::string to_string() const;

    bool operator==(const SemanticVersion&) const = default;
};

} // namespace studio::support
