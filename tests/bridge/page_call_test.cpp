/*
 * Checks the JavaScript text that carries a reply to the page, by comparing it with expected
 * strings and, for a large value, by running it in an engine. The kind and the size of the reply
 * decide which page function the script calls. The filter for document tokens is checked
 * separately.
 */
#include "bridge/page_call.h"
#include "script_engine.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

constexpr std::string_view token = "0123456789abcdef0123456789abcdef";

TEST(ReplyScript, CallsRunCallbackWithTheTokenTheIdAndTheValue) {
    const std::string start =
        "window.__SHELL_INTERNALS__.runCallbackPair([\"" + std::string(token) + "\",";
    // Id 1 is the success callback and id 2 the error callback; a script carries only the one that
    // applies.
    EXPECT_EQ(reply_script(token, 1, 2, json_reply({{"a", 1}})), start + "1,{\"a\":1}])");
    EXPECT_EQ(reply_script(token, 1, 2, BytesReply{{0, 7, 255}}),
              "window.__SHELL_INTERNALS__.runCallbackBytes([\"" + std::string(token) +
                  "\",1,\"AAf/\"])");
    EXPECT_EQ(reply_script(token, 1, 2, error_reply("no")), start + "2,\"no\"])");
}

TEST(ReplyScript, LargeObjectsTravelAsTextThePageParses) {
    std::string text(json_parse_threshold, 'x');
    // The brackets and quotes add back the four characters cut from the text, so this JSON is
    // exactly json_parse_threshold long and still travels as a literal.
    nlohmann::json small = nlohmann::json::array({text.substr(4)});
    EXPECT_NE(run_callback_script(token, 3, small.dump()).find("runCallbackPair"),
              std::string::npos);
    // A long string is not an object or array and stays a literal.
    nlohmann::json long_string = text;
    EXPECT_NE(run_callback_script(token, 3, long_string.dump()).find("runCallbackPair"),
              std::string::npos);

    nlohmann::json large = {{"k", text + "'\\\"\u2028</script>"}};
    const std::string script = run_callback_script(token, 3, large.dump());
    ASSERT_NE(script.find("runCallbackJson"), std::string::npos);
    testing::ScriptEngine engine;
    engine.run("globalThis.__SHELL_INTERNALS__ = {runCallbackJson: (call) => "
               "globalThis.v = [call[0], call[1], JSON.parse(call[2])]};");
    EXPECT_EQ(engine.run(script), "");
    EXPECT_EQ(engine.text_of("v[0]"), token);
    EXPECT_EQ(engine.text_of("v[1]"), "3");
    // The outer dump turns the expected JSON text into a JavaScript string literal, so the
    // comparison runs inside the engine.
    EXPECT_EQ(engine.text_of("JSON.stringify(v[2]) === " + nlohmann::json(large.dump()).dump()),
              "true");
}

TEST(DocumentToken, OnlyHexDigitsPass) {
    EXPECT_EQ(valid_document_token(token), token);
    // The longest entry is the good token with one more digit, 33 characters instead of 32.
    for (std::string_view bad :
         {"", "\"]);alert(1);//", "ABCDEF", "0123456789abcdef0123456789abcdef0", "12 4", "g"}) {
        EXPECT_EQ(valid_document_token(bad), "") << bad;
    }
}

} // namespace
} // namespace studio::bridge
