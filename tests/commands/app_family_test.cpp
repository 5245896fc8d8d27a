/*
 * Makes an app family from a fixed name, version and identifier, calls its commands through the
 * shared test helper and compares each answer as JSON text.
 */
#include "commands/app_family.h"
#include "family_call.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

TEST(AppFamily, AnswersTheProgramsIdentity) {
    auto family = make_app_family({"tolvenique-studio", "1.0.3", "com.tolvenique.studio"});
    testing::FakeDesktopParts parts;
    platform::Desktop desktop = parts.desktop();
    // Answers are serialized JSON, so strings carry their quotes while true does not. The shell
    // version comes from the constant, so its row follows a change of that value.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"name", "\"tolvenique-studio\""},
        {"version", "\"1.0.3\""},
        {"identifier", "\"com.tolvenique.studio\""},
        {"shell_version", "\"" + std::string(shell_version) + "\""},
        {"bundle_type", "\"app\""},
        {"supports_multiple_windows", "true"},
    };
    for (const auto& [command, expected] : table) {
        EXPECT_EQ(testing::call_family(*family, command, nlohmann::json::object(), desktop),
                  expected)
            << command;
    }
    // Allowed by the table but not served on this system.
    EXPECT_FALSE(family->serves("register_listener"));
    EXPECT_FALSE(family->serves("remove_listener"));
}

} // namespace
} // namespace studio::commands
