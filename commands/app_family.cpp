/*
 * Builds the table of commands that tell a page about the program and its shell. All answers but
 * one are JSON values fixed when the family is made; the bundle type is worked out at each call
 * from the marker text in the program's own data.
 */
#include "commands/app_family.h"

#include "bridge/table_family.h"

#include <array>
#include <cstring>
#include <string_view>

namespace studio::commands {

namespace {

// A fixed-width text in the program file that a packaging step overwrites with one of the
// package markers below. The volatile read keeps the compiler from folding the comparison.
__attribute__((used)) volatile char bundle_marker[] = "__SHELL_BUNDLE_TYPE_VAR_UNKNOWN";

struct PackageMarker {
    std::string_view marker;
    std::string_view type;
};
constexpr std::array<PackageMarker, 5> package_markers = {{
    {"__SHELL_BUNDLE_TYPE_VAR_DEB", "deb"},
    {"__SHELL_BUNDLE_TYPE_VAR_RPM", "rpm"},
    {"__SHELL_BUNDLE_TYPE_VAR_APP", "appimage"},
    {"__SHELL_BUNDLE_TYPE_VAR_MSI", "msi"},
    {"__SHELL_BUNDLE_TYPE_VAR_NSS", "nsis"},
}};

// The closure owns the value, so the identity passed to make_app_family need not outlive that
// call.
bridge::TableFamily::Command constant(nlohmann::json value) {
    return [value = std::move(value)](const bridge::Invocation&) {
        return bridge::json_reply(value);
    };
}

} // namespace

std::string bundle_type() {
    std::string marker;
    // Reading stops at the first zero byte, so a marker shorter than the field must be followed by
    // one. "DEB" written over "UNK" alone would leave "DEBNOWN" at the end, which matches no entry
    // and gives "app".
    for (std::size_t i = 0; i < sizeof(bundle_marker) && bundle_marker[i] != '\0'; ++i) {
        marker += bundle_marker[i];
    }
    for (const PackageMarker& candidate : package_markers) {
        if (marker == candidate.marker) {
            return std::string(candidate.type);
        }
    }
    return "app";
}

std::unique_ptr<bridge::CommandFamily> make_app_family(AppIdentity identity) {
    return std::make_unique<bridge::TableFamily>(
        "app", std::vector<std::pair<std::string, bridge::TableFamily::Command>>{
                   {"name", constant(identity.name)},
                   {"version", constant(identity.version)},
                   {"identifier", constant(identity.identifier)},
                   {"shell_version", constant(std::string(shell_version))},
                   {"bundle_type",
                    [](const bridge::Invocation&) {
                        return bridge::json_reply(bundle_type());
                    }},
                   {"supports_multiple_windows", constant(true)},
               });
}

} // namespace studio::commands
