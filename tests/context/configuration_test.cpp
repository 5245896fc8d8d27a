/*
 * Checks the configuration that is compiled into the program, section by section, and the package
 * information derived from its identity. The tests share one record, which `configuration` builds
 * on first use and then only hands out for reading. Many checks are for values that must stay
 * unset, so that a default filled in by mistake is noticed. The last test changes a copy of the
 * identity to see a bad version refused.
 */
#include "context/configuration.h"
#include "context/package_info.h"

#include <gtest/gtest.h>

namespace studio::context {
namespace {

const std::string kStudioAddress = "https://" STUDIO_HOST "/";

const Configuration& configuration() {
    // Built once, by the first test that asks. The check inside is an `EXPECT`, because an
    // `ASSERT` returns without a value and cannot be used in a lambda that returns the record.
    static const Configuration record = [] {
        auto built = build_configuration();
        EXPECT_TRUE(built.ok()) << built.error();
        return std::move(built).value();
    }();
    return record;
}

TEST(Configuration, IdentityHasTheCompiledInValues) {
    const Identity& identity = configuration().identity();
    EXPECT_EQ(identity.product_name, "tolvenique-studio");
    EXPECT_EQ(identity.version, "1.0.3");
    EXPECT_EQ(identity.identifier, "com.tolvenique.studio");
    EXPECT_FALSE(identity.schema_reference);
    EXPECT_FALSE(identity.executable_name);
}

TEST(Configuration, FrontendLocationKeepsItsQuery) {
    const BuildSection& build = configuration().build();
    const auto* frontend = std::get_if<support::Url>(&build.frontend_location);
    // The location is a variant, so the pointer is null when it holds something other than a URL;
    // stopping here keeps the next line from reading through it.
    ASSERT_NE(frontend, nullptr);
    EXPECT_EQ(frontend->href(), kStudioAddress + "?v=3");
    ASSERT_TRUE(build.development_address);
    // The development address is the same page without the query, so the two must not be built
    // from one shared value.
    EXPECT_EQ(build.development_address->href(), kStudioAddress);
    EXPECT_FALSE(build.features);
    EXPECT_TRUE(build.additional_watch_folders.empty());
}

TEST(Configuration, ApplicationSectionHoldsOnlyTheMainWindow) {
    const AppSection& app = configuration().app();
    ASSERT_EQ(app.windows.size(), 1u);
    // Compares the whole record, so a change to one field of the main window fails here even
    // without a check of its own.
    EXPECT_EQ(app.windows[0], make_main_window_record());
    EXPECT_FALSE(app.tray_icon);
    // Fails when at least one of the three is switched on.
    EXPECT_FALSE(app.macos_private_api || app.global_bridge_object || app.gtk_application_id);

    const SecuritySettings& security = app.security;
    EXPECT_FALSE(security.content_security_policy);
    EXPECT_FALSE(security.development_content_security_policy);
    EXPECT_FALSE(security.freeze_prototype);
    EXPECT_EQ(security.disable_asset_csp_modification, AssetCspModification{false});
    EXPECT_FALSE(security.asset_protocol.enabled);
    EXPECT_TRUE(security.asset_protocol.allowed_paths.empty());
    EXPECT_EQ(pattern_name(security.pattern), "brownfield");
    EXPECT_TRUE(security.capabilities.empty());
    EXPECT_FALSE(security.response_headers);
}

TEST(Configuration, PackagingListsTheIconsInOrder) {
    const PackagingSection& packaging = configuration().packaging();
    EXPECT_TRUE(packaging.active);
    // The order is part of the check, so sorting the icons or adding one in the middle fails.
    EXPECT_EQ(packaging.icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                         "icons/128x128@2x.png", "icons/icon.icns",
                                                         "icons/icon.ico"}));
    EXPECT_EQ(packaging.linux_packages.rpm.release, "1");
    EXPECT_EQ(packaging.macos.minimum_system_version, "10.13");
    EXPECT_EQ(packaging.ios.minimum_system_version, "14.0");
    EXPECT_FALSE(packaging.publisher);
    EXPECT_FALSE(packaging.short_description);
    EXPECT_TRUE(configuration().plugins().empty());
}

TEST(PackageInfo, MirrorsTheIdentity) {
    const auto info = build_package_info(configuration().identity());
    ASSERT_TRUE(info.ok()) << info.error();
    EXPECT_EQ(info->name, "tolvenique-studio");
    EXPECT_EQ(info->version.to_string(), "1.0.3");
    // The text `1.0.3` has to be parsed into three numbers, with the two last parts of the version
    // left empty.
    EXPECT_EQ(info->version, (support::SemanticVersion{1, 0, 3, {}, {}}));
    EXPECT_EQ(info->authors, "you");
    EXPECT_EQ(info->description.size(), 11u);
    EXPECT_EQ(info->unit_name, "app");
}

TEST(PackageInfo, RefusesAnIdentityWithABadVersion) {
    // A fresh identity, so the shared configuration stays as it is. `1.0` ends after the minor
    // number, with no patch number to read, and the parser's reason has to appear in the error
    // after the quoted version.
    Identity identity = make_identity();
    identity.version = "1.0";
    const auto info = build_package_info(identity);
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(
        info.error(),
        "invalid package version \"1.0\": unexpected end of input after minor version number");
}

} // namespace
} // namespace studio::context
