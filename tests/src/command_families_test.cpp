/*
 * Holds three lists of commands against each other: those the permission manifests grant, those
 * the command families serve, and those refused on purpose. The names are brought to one form,
 * "plugin:family|command" or a bare command, so that they can be compared as sets. A last test
 * reads the list kept by the end-to-end tests out of its Python source and requires the same set.
 */
#include "context/command_table.h"
#include "context/permission_manifests.h"
#include "src/command_families.h"
#include "tests/platform/fake_web_views.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace studio::app {
namespace {

// Granted commands that no family serves, on purpose, each with the reason; the registry
// answers them "plugin {} not found" or "Command {} not found".
const std::map<std::string, std::string> refused_on_purpose = {
    {"plugin:app|register_listener", "the program has no application listeners to register"},
    {"plugin:app|remove_listener", "the program has no application listeners to remove"},
    {"plugin:tray|get_by_id", "this desktop has no tray"},
    {"plugin:tray|new", "this desktop has no tray"},
    {"plugin:tray|remove_by_id", "this desktop has no tray"},
    {"plugin:tray|set_icon", "this desktop has no tray"},
    {"plugin:tray|set_icon_as_template", "this desktop has no tray"},
    {"plugin:tray|set_icon_with_as_template", "this desktop has no tray"},
    {"plugin:tray|set_menu", "this desktop has no tray"},
    {"plugin:tray|set_show_menu_on_left_click", "this desktop has no tray"},
    {"plugin:tray|set_temp_dir_path", "this desktop has no tray"},
    {"plugin:tray|set_title", "this desktop has no tray"},
    {"plugin:tray|set_tooltip", "this desktop has no tray"},
    {"plugin:tray|set_visible", "this desktop has no tray"},
    {"plugin:webview|internal_toggle_devtools", "the shipped program has no developer tools"},
    {"plugin:window|activity_name", "a window has no activity outside a phone"},
    {"plugin:window|scene_identifier", "a window has no scene outside a tablet"},
};

// Builds the table from the manifests and keeps only the names, the keys of allowed_commands. If
// the build fails, the test is marked as failed and the set comes back empty. ASSERT cannot be
// used here, since it returns without a value.
std::set<std::string> granted_commands() {
    auto table = context::build_command_table(context::build_manifests());
    EXPECT_TRUE(table) << table.error();
    std::set<std::string> names;
    if (table) {
        for (const auto& entry : table->allowed_commands)
            names.insert(entry.first);
    }
    return names;
}

// Builds the families on a fake bus and fake web views, just to ask them for their command names.
// Nothing is invoked.
std::set<std::string> served_commands() {
    studio::testing::FakeWebViews web_views;
    bridge::EventBus events(web_views);
    std::set<std::string> names;
    for (const auto& family :
         command_families({"studio", "1.0.0", "com.example"}, events, web_views)) {
        // The names are views, so they are copied into strings before the families go away at the
        // end of the outer loop. Only families of Plugin scope get the prefix.
        for (std::string_view command : family->commands()) {
            names.insert(family->scope() == bridge::CommandScope::Plugin
                             ? "plugin:" + std::string(family->name()) + "|" + std::string(command)
                             : std::string(command));
        }
    }
    return names;
}

TEST(CommandFamilies, ServeEveryGrantedCommandButTheNamedRefusalsAndNothingElse) {
    const std::set<std::string> granted = granted_commands();
    const std::set<std::string> served = served_commands();
    for (const std::string& name : granted) {
        // Two booleans that must differ mean exactly one of them holds. A granted command that is
        // both served and refused fails, and so does one that is neither: "plugin:tray|new" passes
        // because it is refused and not served.
        EXPECT_NE(served.contains(name), refused_on_purpose.contains(name))
            << name
            << (served.contains(name) ? " is served and also named as refused"
                                      : " is granted but neither served nor refused");
    }
    // The loop above sees only granted names, so these two loops catch the opposite drift: a
    // served command or a refusal left behind after its grant is gone.
    for (const std::string& name : served)
        EXPECT_TRUE(granted.contains(name)) << name << " is served but not granted";
    for (const auto& [name, reason] : refused_on_purpose)
        EXPECT_TRUE(granted.contains(name)) << name << " is refused but not granted";
}

// The end-to-end tests keep their own list of the granted commands, by family, in a Python
// module; it must be the program's.
TEST(CommandFamilies, TheEndToEndTestsListTheGrantedCommands) {
    // The path comes from a macro set outside this code, so a failed open prints it.
    std::ifstream file(STUDIO_E2E_GRANTED_COMMANDS);
    ASSERT_TRUE(file) << STUDIO_E2E_GRANTED_COMMANDS;
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    // The table runs from this marker to the first closing brace at the start of a line. The
    // Python source has to keep that layout for the patterns below to find its entries.
    const std::size_t start = source.find("GRANTED = {");
    ASSERT_NE(start, std::string::npos);
    const std::string table = source.substr(start, source.find("\n}", start) - start);

    std::set<std::string> listed;
    // The first group is the family and the second all text up to the next closing bracket, so a
    // list may span lines. An entry "app": ["version"] would be listed as "plugin:app|version".
    const std::regex family_entry(R"re("(\w+)": \[([^\]]*)\])re");
    const std::regex word(R"re("(\w+)")re");
    for (auto family = std::sregex_iterator(table.begin(), table.end(), family_entry);
         family != std::sregex_iterator(); ++family) {
        // The inner iterator points into this string, so it needs a name and a life as long as the
        // loop.
        const std::string commands = (*family)[2];
        for (auto command = std::sregex_iterator(commands.begin(), commands.end(), word);
             command != std::sregex_iterator(); ++command)
            listed.insert("plugin:" + (*family)[1].str() + "|" + (*command)[1].str());
    }
    // Both sides are sets, so order and repeated entries in the Python list make no difference.
    EXPECT_EQ(listed, granted_commands());
}

} // namespace
} // namespace studio::app
