// The bridge reference (docs/bridge-reference.md) and the studio module (sdk/) must name exactly
// the commands of the program's resolved command table and exactly the events the shell sends:
// a command or event added to one without the others fails here.

#include "context/command_table.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace studio {
namespace {

// The events the shell sends to pages. No table in the program lists them yet: each is sent
// where it happens, so the list is kept here.
const std::set<std::string> shell_events = {
    "shell://resize",          "shell://move",
    "shell://close-requested", "shell://destroyed",
    "shell://focus",           "shell://blur",
    "shell://scale-change",    "shell://theme-changed",
    "shell://drag-enter",      "shell://drag-over",
    "shell://drag-drop",       "shell://drag-leave",
    "shell://window-created",  "shell://webview-created",
};

const std::string reference_path = STUDIO_SOURCE_DIR "/docs/bridge-reference.md";
const std::string module_path = STUDIO_SOURCE_DIR "/sdk/studio-bridge.js";
const std::string declarations_path = STUDIO_SOURCE_DIR "/sdk/studio-bridge.d.ts";

std::string read_file(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The first group of every match of `pattern` in `text`.
std::set<std::string> names_in_text(const std::string& text, const std::regex& pattern) {
    std::set<std::string> names;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
        names.insert((*match)[1].str());
    }
    return names;
}

std::set<std::string> names_in(const std::string& path, const std::regex& pattern) {
    return names_in_text(read_file(path), pattern);
}

std::set<std::string> table_commands() {
    auto table = context::build_command_table(context::build_manifests());
    EXPECT_TRUE(table.ok()) << table.error();
    std::set<std::string> names;
    for (const auto& [name, entries] : table->allowed_commands) {
        names.insert(name);
    }
    return names;
}

// "a, b" of the names in `names` that `other` lacks.
std::string lacking(const std::set<std::string>& names, const std::set<std::string>& other) {
    std::ostringstream list;
    for (const std::string& name : names) {
        if (!other.contains(name)) {
            list << name << ", ";
        }
    }
    return list.str();
}

void expect_same(const std::set<std::string>& expected, const std::set<std::string>& found,
                 const std::string& where) {
    EXPECT_EQ(expected, found) << "missing from " << where << ": " << lacking(expected, found)
                               << "\nnamed in " << where
                               << " but not known to the program: " << lacking(found, expected);
}

// An entry of the reference is a heading of level 4 that holds only the name in backquotes.
const std::regex reference_commands(R"(^#### `(plugin:[a-z_]+\|[a-z_]+)`$)", std::regex::multiline);
const std::regex reference_events(R"(^#### `(shell://[a-z-]+)`$)", std::regex::multiline);
// The module and its declarations write each name as a quoted literal.
const std::regex quoted_commands(R"('(plugin:[a-z_]+\|[a-z_]+)')");
const std::regex quoted_events(R"('(shell://[a-z-]+)')");

TEST(BridgeReferenceTest, HasOneEntryPerCommandOfTheTable) {
    const std::set<std::string> commands = table_commands();
    ASSERT_EQ(commands.size(), 92u);
    expect_same(commands, names_in(reference_path, reference_commands), reference_path);
}

TEST(BridgeReferenceTest, HasOneEntryPerShellEvent) {
    expect_same(shell_events, names_in(reference_path, reference_events), reference_path);
}

TEST(StudioModuleTest, NamesEveryCommandOfTheTableAndNoOther) {
    expect_same(table_commands(), names_in(module_path, quoted_commands), module_path);
}

TEST(StudioModuleTest, NamesEveryShellEvent) {
    expect_same(shell_events, names_in(module_path, quoted_events), module_path);
    expect_same(shell_events, names_in(declarations_path, quoted_events), declarations_path);
}

TEST(ReferenceNamesTest, FindsHeadingsAndQuotedLiteralsOnly) {
    const std::string text = "#### `plugin:window|title`, not alone\n"
                             "intro `plugin:window|set_title` is refused\n"
                             "#### `plugin:app|version`\n"
                             "#### `plugin:app|name` and more\n"
                             "const a = 'plugin:path|join';\n";
    EXPECT_EQ(names_in_text(text, reference_commands),
              (std::set<std::string>{"plugin:app|version"}));
    EXPECT_EQ(names_in_text(text, quoted_commands), std::set<std::string>{"plugin:path|join"});
}

} // namespace
} // namespace studio
