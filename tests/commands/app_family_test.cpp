#include "commands/app_family.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

TEST(AppFamily, AnswersTheProgramsIdentity) {
    auto family = make_app_family({"tolvenique-studio", "1.0.3", "com.tolvenique.studio"});
    const std::vector<std::pair<std::string, std::string>> table = {
        {"name", "\"tolvenique-studio\""},
        {"version", "\"1.0.3\""},
        {"identifier", "\"com.tolvenique.studio\""},
        {"shell_version", "\"" + std::string(shell_version) + "\""},
        {"bundle_type", "\"app\""},
        {"supports_multiple_windows", "true"},
    };
    for (const auto& [command, expected] : table) {
        ASSERT_TRUE(family->serves(command));
        bridge::Invocation invocation;
        invocation.command = command;
        std::string answer;
        family->invoke(std::move(invocation),
                       bridge::Responder(command, [&](bridge::InvokeResponse response) {
                           answer = std::get<bridge::JsonReply>(response).json_text;
                       }));
        EXPECT_EQ(answer, expected) << command;
    }
    // Allowed by the table but not served on this system.
    EXPECT_FALSE(family->serves("register_listener"));
    EXPECT_FALSE(family->serves("remove_listener"));
}

} // namespace
} // namespace studio::commands
