/*
 * Pins down the table of permission manifests that build_manifests() produces: its keys, the
 * number of permissions under each, the naming rule for identifiers and the contents of several
 * default sets. The fixture builds the map, and the tests read it directly or through
 * find_manifest, find_permission and find_default_set. Those lookups return a null pointer when
 * nothing matches, so the tests assert on the pointer before following it. The naming rule is
 * checked over the whole map, while exact lists are spelled out for a few manifests.
 */
#include "context/permission_manifests.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio::context {
namespace {

class PermissionManifestsTest : public testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so the map is rebuilt each time and no
    // test sees changes made by another.
    ManifestMap manifests = build_manifests();
};

TEST_F(PermissionManifestsTest, HoldsElevenManifestsInKeyOrder) {
    std::vector<std::string> keys;
    for (const auto& [key, manifest] : manifests) {
        keys.push_back(key);
    }
    // Comparing whole vectors checks number and order together. "core" sorts before "core:app"
    // because it is a prefix of it, and "log" comes last.
    EXPECT_EQ(keys, (std::vector<std::string>{"core", "core:app", "core:event", "core:image",
                                              "core:menu", "core:path", "core:resources",
                                              "core:tray", "core:webview", "core:window", "log"}));
}

TEST_F(PermissionManifestsTest, PermissionCountsPerManifest) {
    // The counts are even because each command has an allow and a deny permission: the 156 under
    // "core:window" stand for 78 commands. A new command therefore raises its manifest's count,
    // and the total below, by two.
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"core", 0},           {"core:app", 30},  {"core:event", 8},
        {"core:image", 10},    {"core:menu", 44}, {"core:path", 16},
        {"core:resources", 2}, {"core:tray", 24}, {"core:webview", 36},
        {"core:window", 156},  {"log", 2}};
    std::size_t total = 0;
    for (const auto& [key, count] : expected) {
        const Manifest* manifest = find_manifest(manifests, key);
        ASSERT_NE(manifest, nullptr) << key;
        EXPECT_EQ(manifest->permissions.size(), count) << key;
        total += manifest->permissions.size();
    }
    EXPECT_EQ(total, 328u);
}

TEST_F(PermissionManifestsTest, EveryPermissionFollowsTheOneRule) {
    for (const auto& [key, manifest] : manifests) {
        EXPECT_TRUE(manifest.permission_sets.empty()) << key;
        EXPECT_FALSE(manifest.global_scope_schema) << key;
        for (const auto& [identifier, permission] : manifest.permissions) {
            EXPECT_EQ(permission.identifier, identifier);
            EXPECT_FALSE(permission.description);
            EXPECT_FALSE(permission.scope_allow || permission.scope_deny);
            EXPECT_FALSE(permission.platforms || permission.version);
            // An identifier without `allow-` is treated as a deny one. If it has some other
            // prefix, the comparison with the rebuilt name below fails.
            const bool allow = identifier.starts_with("allow-");
            const auto& named = allow ? permission.commands_allow : permission.commands_deny;
            const auto& other = allow ? permission.commands_deny : permission.commands_allow;
            // Calling front() on an empty vector is undefined, so the test has to stop here before
            // the command name is read.
            ASSERT_EQ(named.size(), 1u) << key << " " << identifier;
            EXPECT_TRUE(other.empty()) << key << " " << identifier;
            // Rebuilds the identifier from the command: `set_as_app_menu` becomes
            // `set-as-app-menu`, and the prefix makes it `allow-set-as-app-menu`.
            std::string hyphenated = named.front();
            std::replace(hyphenated.begin(), hyphenated.end(), '_', '-');
            EXPECT_EQ(identifier, (allow ? "allow-" : "deny-") + hyphenated);
            // Its twin exists too.
            EXPECT_NE(find_permission(manifests, key, (allow ? "deny-" : "allow-") + hyphenated),
                      nullptr)
                << key << " " << identifier;
        }
    }
}

TEST_F(PermissionManifestsTest, UnderscoresBecomeHyphens) {
    const Permission* permission = find_permission(manifests, "core:menu", "allow-set-as-app-menu");
    ASSERT_NE(permission, nullptr);
    EXPECT_EQ(permission->commands_allow, std::vector<std::string>{"set_as_app_menu"});
    // The command keeps its underscores, but the lookup does not convert them, so the identifier
    // is found in its hyphenated form and not in this one.
    EXPECT_EQ(find_permission(manifests, "core:menu", "allow-set_as_app_menu"), nullptr);
}

TEST_F(PermissionManifestsTest, AllowNewExistsInThreeManifests) {
    // The same identifier can occur in several manifests, so a permission is known only by its
    // manifest key and identifier together.
    for (const char* key : {"core:image", "core:menu", "core:tray"}) {
        const Permission* permission = find_permission(manifests, key, "allow-new");
        ASSERT_NE(permission, nullptr) << key;
        EXPECT_EQ(permission->commands_allow, std::vector<std::string>{"new"});
    }
    EXPECT_EQ(find_permission(manifests, "core:window", "allow-new"), nullptr);
}

TEST_F(PermissionManifestsTest, CoreHoldsOnlyItsDefaultSet) {
    const Manifest* core = find_manifest(manifests, "core");
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->permissions.empty());
    const PermissionSet* set = find_default_set(manifests, "core");
    ASSERT_NE(set, nullptr);
    // Members here name the default sets of nine other manifests as `<key>:default`. "log" is not
    // among them, and the order is not alphabetical, so sorting the list would fail the test.
    EXPECT_EQ(set->permissions,
              (std::vector<std::string>{
                  "core:path:default", "core:event:default", "core:window:default",
                  "core:webview:default", "core:app:default", "core:image:default",
                  "core:resources:default", "core:menu:default", "core:tray:default"}));
}

TEST_F(PermissionManifestsTest, DefaultSetsAreNamedDefaultWithEmptyDescription) {
    for (const auto& [key, manifest] : manifests) {
        ASSERT_TRUE(manifest.default_set) << key;
        EXPECT_EQ(manifest.default_set->identifier, "default");
        EXPECT_EQ(manifest.default_set->description, "");
        EXPECT_FALSE(manifest.default_set->permissions.empty()) << key;
    }
}

TEST_F(PermissionManifestsTest, DefaultSetMembersKeepStoredOrder) {
    const PermissionSet* app = find_default_set(manifests, "core:app");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->permissions,
              (std::vector<std::string>{"allow-version", "allow-name", "allow-shell-version",
                                        "allow-identifier", "allow-bundle-type",
                                        "allow-register-listener", "allow-remove-listener",
                                        "allow-supports-multiple-windows"}));
    const PermissionSet* window = find_default_set(manifests, "core:window");
    ASSERT_NE(window, nullptr);
    // For this longer set, the size and the two end members are checked in place of the full list.
    EXPECT_EQ(window->permissions.size(), 28u);
    EXPECT_EQ(window->permissions.front(), "allow-get-all-windows");
    EXPECT_EQ(window->permissions.back(), "allow-internal-toggle-maximize");
}

TEST_F(PermissionManifestsTest, LogManifestIsPresent) {
    const PermissionSet* set = find_default_set(manifests, "log");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->permissions, std::vector<std::string>{"allow-log"});
    // The deny twin exists although the default set does not include it.
    EXPECT_NE(find_permission(manifests, "log", "deny-log"), nullptr);
}

TEST_F(PermissionManifestsTest, LookupsAreExactAndCaseSensitive) {
    EXPECT_EQ(find_manifest(manifests, "Core"), nullptr);
    // A family name is not a key: lookups do not add `core:` themselves, and a bare prefix such as
    // "core:" matches nothing.
    EXPECT_EQ(find_manifest(manifests, "window"), nullptr);
    EXPECT_EQ(find_manifest(manifests, "core:"), nullptr);
    EXPECT_EQ(find_permission(manifests, "core:window", "Allow-title"), nullptr);
    // An unknown manifest key gives a null pointer, just as an unknown permission does.
    EXPECT_EQ(find_permission(manifests, "core:nothing", "allow-title"), nullptr);
    EXPECT_EQ(find_default_set(manifests, "core:nothing"), nullptr);
}

TEST(FamilyOfManifestTest, DropsOnlyTheCorePrefix) {
    EXPECT_EQ(family_of_manifest("core:window"), "window");
    EXPECT_EQ(family_of_manifest("log"), "log");
    // Without a colon there is no `core:` prefix to drop, so the name comes back whole.
    EXPECT_EQ(family_of_manifest("core"), "core");
}

} // namespace
} // namespace studio::context
