/*
 * Checks how parse_envelope turns the JSON text of a call into an InvokeRequest, and the message
 * it gives when it refuses one. The options may be left out, but cmd, callback, payload and the
 * invoke key may not. The caller's address is not part of the JSON; it is passed as the second
 * argument and kept with the request.
 */
#include "bridge/envelope.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

TEST(Envelope, DecodesEveryMember) {
    Result<InvokeRequest> request = parse_envelope(
        R"({"cmd":"plugin:app|name","callback":1,"error":4294967295,"payload":[1,2],
            "options":{"headers":{"Shell-Channel-Id":"3"},"customProtocolIpcBlocked":true},
            "__SHELL_INVOKE_KEY__":"key"})",
        "https://localhost/");
    ASSERT_TRUE(request) << request.error();
    EXPECT_EQ(request->cmd, "plugin:app|name");
    EXPECT_EQ(request->callback, 1u);
    EXPECT_EQ(request->error, 4294967295u);
    EXPECT_EQ(std::get<nlohmann::json>(request->body), nlohmann::json::parse("[1,2]"));
    // Sent as Shell-Channel-Id and found in lower case, so header names are matched without regard
    // to case.
    EXPECT_EQ(request->headers.get("shell-channel-id"), "3");
    EXPECT_EQ(request->invoke_key, "key");
    EXPECT_EQ(request->caller_address, "https://localhost/");
}

TEST(Envelope, OptionsAreOptional) {
    Result<InvokeRequest> request = parse_envelope(
        R"({"cmd":"c","callback":1,"error":2,"payload":null,"__SHELL_INVOKE_KEY__":"k"})", "u");
    ASSERT_TRUE(request) << request.error();
    // A null payload counts as present; only leaving the member out gives "missing field
    // `payload`".
    EXPECT_TRUE(std::get<nlohmann::json>(request->body).is_null());
    EXPECT_EQ(request->headers.size(), 0u);
}

struct Bad {
    std::string text;
    std::string error;
};
class BadEnvelopes : public ::testing::TestWithParam<Bad> {};

TEST_P(BadEnvelopes, AreRefusedWithTheirMessage) {
    Result<InvokeRequest> request = parse_envelope(GetParam().text, "u");
    ASSERT_FALSE(request);
    // A row may give just a part of the message, which lets "parse error" stand without the
    // details that go with it.
    EXPECT_NE(request.error().find(GetParam().error), std::string::npos) << request.error();
}

// Closes a broken object with a valid key member, so that the fault before it is the only one. The
// row about the missing key writes its own ending.
const std::string tail = R"("__SHELL_INVOKE_KEY__":"k"})";
// In the raw string \n is a JSON escape, so that header value holds a real line feed, and the
// message repeats it unchanged. The last row is well-formed JSON nested 200 arrays deep; it is
// refused for its depth and not with the text that [] gets.
INSTANTIATE_TEST_SUITE_P(
    Table, BadEnvelopes,
    ::testing::Values(
        Bad{"{", "parse error"}, Bad{"[]", "expected struct Message"},
        Bad{R"({"callback":1,"error":2,"payload":0,)" + tail, "missing field `cmd`"},
        Bad{R"({"cmd":"c","error":2,"payload":0,)" + tail, "missing field `callback`"},
        Bad{R"({"cmd":"c","callback":-1,"error":2,"payload":0,)" + tail,
            "invalid value: integer `-1`, expected u32"},
        Bad{R"({"cmd":"c","callback":1,"error":2,)" + tail, "missing field `payload`"},
        Bad{R"({"cmd":"c","callback":1,"error":2,"payload":0})",
            "missing field `__SHELL_INVOKE_KEY__`"},
        Bad{R"({"cmd":1,"callback":1,"error":2,"payload":0,)" + tail,
            "invalid type: integer `1`, expected a string"},
        Bad{R"({"cmd":"c","callback":1,"error":2,"payload":0,"options":{"headers":{"a b":"v"}},)" +
                tail,
            "invalid header `a b` `v`"},
        Bad{R"({"cmd":"c","callback":1,"error":2,"payload":0,"options":{"headers":{"a":"v\n"}},)" +
                tail,
            "invalid header `a` `v\n`"},
        Bad{R"({"cmd":"c","callback":1,"error":2,"payload":0,"options":{"headers":{"a":1}},)" +
                tail,
            "invalid type: integer `1`, expected a string"},
        Bad{R"({"cmd":"c","callback":1,"error":2,"payload":0,"options":{"customProtocolIpcBlocked":1},)" +
                tail,
            "expected a boolean"},
        Bad{std::string(200, '[') + std::string(200, ']'), "recursion limit exceeded"}));

} // namespace
} // namespace studio::bridge
