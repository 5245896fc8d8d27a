#include "bridge/page_call.h"
#include "script_engine.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

TEST(ReplyScript, CallsRunCallbackWithTheRightIdAndValue) {
    EXPECT_EQ(reply_script(1, 2, json_reply({{"a", 1}})),
              "window.__SHELL_INTERNALS__.runCallbackPair([1,{\"a\":1}])");
    EXPECT_EQ(reply_script(1, 2, BytesReply{{0, 7, 255}}),
              "window.__SHELL_INTERNALS__.runCallbackPair([1,[0,7,255]])");
    EXPECT_EQ(reply_script(1, 2, error_reply("no")),
              "window.__SHELL_INTERNALS__.runCallbackPair([2,\"no\"])");
}

TEST(ReplyScript, LargeObjectsGoThroughJsonParse) {
    std::string text(json_parse_threshold, 'x');
    nlohmann::json small = nlohmann::json::array({text.substr(4)});
    EXPECT_EQ(script_value(small.dump()), small.dump());
    nlohmann::json large = {{"k", text + "'\\\"\u2028"}};
    std::string script = script_value(large.dump());
    ASSERT_TRUE(script.starts_with("JSON.parse('"));
    // A long string is not an object or array and stays a literal.
    nlohmann::json long_string = text;
    EXPECT_EQ(script_value(long_string.dump()), long_string.dump());

    testing::ScriptEngine engine;
    EXPECT_EQ(engine.run("globalThis.v = " + script), "");
    EXPECT_EQ(engine.text_of("JSON.stringify(v) === " + nlohmann::json(large.dump()).dump()),
              "true");
}

} // namespace
} // namespace studio::bridge
