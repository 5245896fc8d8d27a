/*
 * Feeds command names to classify_command_name and compares the kind, family and command it
 * returns with a table. A name that begins with the exact text "plugin:" is split at the bar into
 * family and command; every other name in the table comes back whole as an App command with an
 * empty family.
 */
#include "authority/command_name.h"

#include <gtest/gtest.h>

namespace studio::authority {
namespace {

struct NameCase {
    const char* name;
    CommandKind kind;
    const char* family;
    const char* command;
};

class ClassifyCommandNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ClassifyCommandNameTest, SplitsFamilyAndCommand) {
    const auto& c = GetParam();
    CommandName name = classify_command_name(c.name);
    EXPECT_EQ(name.kind, c.kind) << c.name;
    EXPECT_EQ(name.family, c.family) << c.name;
    EXPECT_EQ(name.command, c.command) << c.name;
}

// The cases fix the edges: without a bar the command is empty, a second bar ends it, so a|b|c
// gives a and b, and the prefix is matched with its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyCommandNameTest,
    testing::Values(NameCase{"plugin:window|title", CommandKind::Plugin, "window", "title"},
                    NameCase{"plugin:window", CommandKind::Plugin, "window", ""},
                    NameCase{"plugin:", CommandKind::Plugin, "", ""},
                    NameCase{"plugin:|", CommandKind::Plugin, "", ""},
                    NameCase{"plugin:a|b|c", CommandKind::Plugin, "a", "b"},
                    NameCase{"plugin:__SHELL_CHANNEL__|fetch", CommandKind::Plugin,
                             "__SHELL_CHANNEL__", "fetch"},
                    NameCase{"greet", CommandKind::App, "", "greet"},
                    NameCase{"plugin", CommandKind::App, "", "plugin"},
                    NameCase{"Plugin:window|title", CommandKind::App, "", "Plugin:window|title"},
                    NameCase{"", CommandKind::App, "", ""}));

} // namespace
} // namespace studio::authority
