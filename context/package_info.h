#pragma once

#include "context/identity.h"
#include "support/result.h"
#include "support/semver.h"

#include <string>
#include <string_view>

namespace studio::context {

// What the program says about itself in the About item and the app queries. Name and
// version always mirror the identity section.
struct PackageInfo {
    std::string name;
    support::SemanticVersion version;
    std::string_view authors;
    std::string_view description;
    // The name of the program's build unit.
    std::string_view unit_name;
};

// Derives the package information from the identity; fails when the identity has no
// product name or version, or the version is not a semantic version.
Result<PackageInfo> build_package_info(const Identity& identity);

} // namespace studio::context
