/*
 * Checks the identity's optional fields before dereferencing them, then combines the name and
 * parsed version with fixed texts.
 */
#include "context/package_info.h"

namespace studio::context {

Result<PackageInfo> build_package_info(const Identity& identity) {
    if (!identity.product_name || !identity.version) {
        return Error{"the identity has no product name or no version"};
    }
    auto version = support::SemanticVersion::parse(*identity.version);
    if (!version) {
        return Error{"invalid package version \"" + *identity.version + "\": " + version.error()};
    }
    // The string_view fields point at string literals, so they stay valid in every copy.
    return PackageInfo{
        .name = *identity.product_name,
        .version = std::move(*version),
        .authors = "you",
        .description = "A shell app",
        .unit_name = "app",
    };
}

} // namespace studio::context
