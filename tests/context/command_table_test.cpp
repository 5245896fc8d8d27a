/*
 * Checks the table that says which commands a page may call, as built from the manifests of the
 * program. Expanding the default permissions must give the names written out by hand below, each
 * with one entry for the window `main`, and no denials or scopes. The fixture builds a fresh table
 * for each test from the unchanged manifests. The build tests at the end alter a manifest before
 * building, to reach the error for an unknown name and the paths for named sets and denials.
 */
#include "context/command_table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace studio::context {
namespace {

// The program's grant, written out by hand: what expanding `core:default` must give.
const std::vector<std::string> granted_names = {
    "plugin:app|bundle_type",
    "plugin:app|identifier",
    "plugin:app|name",
    "plugin:app|register_listener",
    "plugin:app|remove_listener",
    "plugin:app|shell_version",
    "plugin:app|supports_multiple_windows",
    "plugin:app|version",
    "plugin:event|emit",
    "plugin:event|emit_to",
    "plugin:event|listen",
    "plugin:event|unlisten",
    "plugin:image|from_bytes",
    "plugin:image|from_path",
    "plugin:image|new",
    "plugin:image|rgba",
    "plugin:image|size",
    "plugin:menu|append",
    "plugin:menu|create_default",
    "plugin:menu|get",
    "plugin:menu|insert",
    "plugin:menu|is_checked",
    "plugin:menu|is_enabled",
    "plugin:menu|items",
    "plugin:menu|new",
    "plugin:menu|popup",
    "plugin:menu|prepend",
    "plugin:menu|remove",
    "plugin:menu|remove_at",
    "plugin:menu|set_accelerator",
    "plugin:menu|set_as_app_menu",
    "plugin:menu|set_as_help_menu_for_nsapp",
    "plugin:menu|set_as_window_menu",
    "plugin:menu|set_as_windows_menu_for_nsapp",
    "plugin:menu|set_checked",
    "plugin:menu|set_enabled",
    "plugin:menu|set_icon",
    "plugin:menu|set_text",
    "plugin:menu|text",
    "plugin:path|basename",
    "plugin:path|dirname",
    "plugin:path|extname",
    "plugin:path|is_absolute",
    "plugin:path|join",
    "plugin:path|normalize",
    "plugin:path|resolve",
    "plugin:path|resolve_directory",
    "plugin:resources|close",
    "plugin:tray|get_by_id",
    "plugin:tray|new",
    "plugin:tray|remove_by_id",
    "plugin:tray|set_icon",
    "plugin:tray|set_icon_as_template",
    "plugin:tray|set_icon_with_as_template",
    "plugin:tray|set_menu",
    "plugin:tray|set_show_menu_on_left_click",
    "plugin:tray|set_temp_dir_path",
    "plugin:tray|set_title",
    "plugin:tray|set_tooltip",
    "plugin:tray|set_visible",
    "plugin:webview|get_all_webviews",
    "plugin:webview|internal_toggle_devtools",
    "plugin:webview|webview_position",
    "plugin:webview|webview_size",
    "plugin:window|activity_name",
    "plugin:window|available_monitors",
    "plugin:window|current_monitor",
    "plugin:window|cursor_position",
    "plugin:window|get_all_windows",
    "plugin:window|inner_position",
    "plugin:window|inner_size",
    "plugin:window|internal_toggle_maximize",
    "plugin:window|is_always_on_top",
    "plugin:window|is_closable",
    "plugin:window|is_decorated",
    "plugin:window|is_enabled",
    "plugin:window|is_focused",
    "plugin:window|is_fullscreen",
    "plugin:window|is_maximizable",
    "plugin:window|is_maximized",
    "plugin:window|is_minimizable",
    "plugin:window|is_minimized",
    "plugin:window|is_resizable",
    "plugin:window|is_visible",
    "plugin:window|monitor_from_point",
    "plugin:window|outer_position",
    "plugin:window|outer_size",
    "plugin:window|primary_monitor",
    "plugin:window|scale_factor",
    "plugin:window|scene_identifier",
    "plugin:window|theme",
    "plugin:window|title",
};

class CommandTableTest : public testing::Test {
  protected:
    // The assertion has to come before the result is opened, as a failed build holds no table. A
    // fatal failure here also keeps the test body from running on an empty table.
    void SetUp() override {
        auto built = build_command_table(build_manifests());
        ASSERT_TRUE(built.ok()) << built.error();
        table = std::move(*built);
    }
    ResolvedCommandTable table;
};

TEST_F(CommandTableTest, ExpandsCoreDefaultToTheGrantedNames) {
    std::vector<std::string> names;
    // The names are compared by position, so the list above has to stay in the order in which the
    // table is walked: sorted by plugin and then by command. A new command goes in its sorted
    // place, not at the end.
    for (const auto& [name, entries] : table.allowed_commands) {
        names.push_back(name);
    }
    // A second guard on the list itself: a line added or lost there has to be matched by a change
    // of this number. The build test with named sets counts from the same 92.
    ASSERT_EQ(granted_names.size(), 92u);
    EXPECT_EQ(names, granted_names);
}

TEST_F(CommandTableTest, DeniesNothingAndHasNoScopes) {
    EXPECT_TRUE(table.denied_commands.empty());
    EXPECT_TRUE(table.command_scopes.empty());
    EXPECT_TRUE(table.global_scopes.empty());
    EXPECT_FALSE(table.has_app_acl);
}

TEST_F(CommandTableTest, EveryNameHasOneLocalEntryForWindowMain) {
    for (const auto& [name, entries] : table.allowed_commands) {
        // Stops the test before `front()` is called on an empty list, which would be undefined
        // behaviour.
        ASSERT_EQ(entries.size(), 1u) << name;
        const ResolvedCommandEntry& entry = entries.front();
        EXPECT_TRUE(std::holds_alternative<LocalContext>(entry.context)) << name;
        ASSERT_EQ(entry.windows.size(), 1u) << name;
        EXPECT_EQ(entry.windows.front().text(), "main");
        // The entry names a window pattern and no web view pattern, so the grant is tied to the
        // window's label alone.
        EXPECT_TRUE(entry.webviews.empty()) << name;
        EXPECT_FALSE(entry.scope_id) << name;
    }
}

TEST_F(CommandTableTest, WindowPatternMatchesOnlyMain) {
    // `at` throws when the command has no entry, so a lost grant fails this test instead of giving
    // an empty pattern.
    const auto& pattern = table.allowed_commands.at("plugin:window|title").front().windows.front();
    EXPECT_TRUE(pattern.matches("main"));
    // Near misses: other case, one letter more, one letter less, nothing at all and a leading
    // space. A pattern that ignored case or matched a prefix would let one of them through.
    for (const char* label : {"Main", "main2", "MAIN", "mai", "", " main"}) {
        EXPECT_FALSE(pattern.matches(label)) << label;
    }
}

// These names must be missing from the table altogether, not present with an empty list of
// entries. `set_title` and `close` are real permissions of the window manifest, as the last build
// test shows by adding them.
TEST_F(CommandTableTest, UngrantedCommandsHaveNoEntry) {
    for (const char* name : {"plugin:window|set_title", "plugin:window|close", "plugin:log|log",
                             "plugin:webview|create_webview_window", "plugin:app|app_hide",
                             "plugin:app|set_dock_visibility"}) {
        EXPECT_FALSE(table.allowed_commands.contains(name)) << name;
    }
}

TEST(CommandTableBuildTest, FailsOnAnUnknownReference) {
    ManifestMap manifests = build_manifests();
    // The name has no prefix, so it is looked up in the manifest whose set lists it. That is why
    // the error speaks of `core:window:allow-fly`. The build must fail as a whole, not skip the
    // unknown name.
    manifests.at("core:window").default_set->permissions.push_back("allow-fly");
    auto built = build_command_table(manifests);
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error(), "unknown permission core:window:allow-fly");
}

TEST(CommandTableBuildTest, FollowsNamedSetsAndDenyPermissions) {
    // The program's own data uses neither, so a small manifest shows that the expansion
    // reads named sets and puts deny- permissions into the denied map.
    ManifestMap manifests = build_manifests();
    // A reference into the local map, so the changes below reach the build. The map is this test's
    // own value and does not affect other tests.
    Manifest& window = manifests.at("core:window");
    window.permission_sets.emplace("locked",
                                   PermissionSet{"locked", "", {"allow-close", "deny-set-title"}});
    // Adding the set to the manifest is not enough: the default set has to name it for the
    // expansion to reach it.
    window.default_set->permissions.push_back("locked");
    auto built = build_command_table(manifests);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_TRUE(built->allowed_commands.contains("plugin:window|close"));
    // The 92 names of the unchanged grant plus `close`. The denied `set_title` adds nothing here,
    // as it goes into the other map.
    EXPECT_EQ(built->allowed_commands.size(), 93u);
    ASSERT_EQ(built->denied_commands.size(), 1u);
    EXPECT_TRUE(built->denied_commands.contains("plugin:window|set_title"));
}

} // namespace
} // namespace studio::context
