/*
 * Builds POST requests in memory, decodes them and compares the resulting invoke request or the
 * exact error text. Requests start from one complete set of headers, and with() swaps or removes
 * one header per call, so a failure can be tied to the header that was changed. decode() runs the
 * head decoder first and gives the body kind it found to the body decoder; the first error ends
 * the decode. The order of the checks is itself under test, since a request can break several
 * rules but yields one text.
 */
#include "bridge/scheme_request.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct Post {
    SchemeRequestHead head;
    std::string body;
};

// The default path names the command "plugin:app|name": the leading slash is dropped, %3A is the
// colon and %7C the bar.
Post post(HeaderList headers, std::string body = "", std::string path = "/plugin%3Aapp%7Cname") {
    return Post{{"POST", std::move(path), std::move(headers)}, std::move(body)};
}

// Head, then body, in the order the bridge reads a request.
Result<InvokeRequest> decode(const Post& request) {
    SchemeHead head = TRY(decode_scheme_head(request.head));
    head.request.body = TRY(decode_scheme_body(head.body_kind, request.body));
    // A member of a local is not moved implicitly on return, hence the explicit move.
    return std::move(head.request);
}

HeaderList valid_headers() {
    return {{"Content-Type", "application/json"},
            {"Shell-Invoke-Key", "key"},
            {"Origin", "https://localhost"},
            {"Shell-Callback", "1"},
            {"Shell-Error", "2"}};
}

// Removes the headers spelled exactly as `name`, then appends the new value at the end. No value
// leaves the header out, while an empty string keeps it present but empty: for Shell-Callback the
// first gives the "missing" error and the second the "numeric string" one.
HeaderList with(HeaderList headers, const std::string& name, std::optional<std::string> value) {
    std::erase_if(headers, [&](const auto& header) { return header.first == name; });
    if (value) {
        headers.emplace_back(name, *value);
    }
    return headers;
}

TEST(SchemeRequest, DecodesAValidRequest) {
    Result<InvokeRequest> request = decode(post(valid_headers(), R"({"a":1})"));
    ASSERT_TRUE(request) << request.error();
    EXPECT_EQ(request->cmd, "plugin:app|name");
    EXPECT_EQ(request->callback, 1u);
    EXPECT_EQ(request->error, 2u);
    EXPECT_EQ(request->caller_address, "https://localhost/");
    EXPECT_EQ(request->invoke_key, "key");
    EXPECT_EQ(std::get<nlohmann::json>(request->body), nlohmann::json({{"a", 1}}));
    EXPECT_EQ(request->headers.get("shell-callback"), "1");
}

TEST(SchemeRequest, BodyForms) {
    auto body_of = [](std::optional<std::string> type, std::string body) {
        return decode(post(with(valid_headers(), "Content-Type", type), body));
    };
    // An empty JSON body counts as an empty object, not as a parse error.
    EXPECT_EQ(std::get<nlohmann::json>(body_of("application/json", "")->body),
              nlohmann::json::object());
    EXPECT_EQ(std::get<nlohmann::json>(body_of("Application/JSON", "[1]")->body),
              nlohmann::json::array({1}));
    EXPECT_EQ(std::get<Bytes>(body_of("application/octet-stream", "ab")->body), (Bytes{'a', 'b'}));
    EXPECT_EQ(std::get<Bytes>(body_of(std::nullopt, "ab")->body), (Bytes{'a', 'b'}));
    // A type that is not visible ASCII counts as bytes.
    EXPECT_EQ(std::get<Bytes>(body_of("application/json\x01", "x")->body), (Bytes{'x'}));
    // Parameters are not stripped from the type, so JSON with a charset is refused. A text shaped
    // like type/subtype is named in the error; "nonsense" has no slash and gets the general text.
    EXPECT_EQ(body_of("application/json; charset=utf-8", "{}").error(),
              "content type application/json; charset=utf-8 is not implemented");
    EXPECT_EQ(body_of("text/plain", "x").error(), "content type text/plain is not implemented");
    EXPECT_EQ(body_of("nonsense", "x").error(), "unknown content type");
    EXPECT_NE(body_of("application/json", "{").error().find("parse error"), std::string::npos);
}

TEST(SchemeRequest, CommandNameIsPercentDecodedLossily) {
    // %2F becomes a slash inside the name, and %FF, which is not valid UTF-8, becomes U+FFFD, the
    // bytes EF BF BD.
    EXPECT_EQ(decode(post(valid_headers(), "", "/a%2Fb%20c%FF"))->cmd, "a/b c\xEF\xBF\xBD");
}

// No `value` means the header is removed; an empty `error` means the request must decode.
struct Case {
    std::string header;
    std::optional<std::string> value;
    std::string error;
};
class HeaderFailures : public ::testing::TestWithParam<Case> {};

TEST_P(HeaderFailures, FailInOrderWithTheirText) {
    const Case& c = GetParam();
    Result<InvokeRequest> request = decode(post(with(valid_headers(), c.header, c.value)));
    if (c.error.empty()) {
        EXPECT_TRUE(request) << request.error();
    } else {
        ASSERT_FALSE(request);
        EXPECT_EQ(request.error(), c.error);
    }
}

// The callback rows mark the limits of a 32-bit unsigned number: 4294967295 and a leading plus
// pass, 4294967296 and a minus sign do not. Bytes outside visible ASCII fail the string check
// before the number is parsed, so "1\x01" gets the "must be a string" text.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderFailures,
    ::testing::Values(
        Case{"Shell-Invoke-Key", std::nullopt, "missing Shell-Invoke-Key header"},
        Case{"Shell-Invoke-Key", "k\x7f", "Shell invoke key header value must be a string"},
        Case{"Origin", std::nullopt, "missing Origin header"},
        Case{"Origin", "https://a\x80", "Origin header value must be a string"},
        Case{"Origin", "not a url", "Origin header is not a valid URL"},
        Case{"Shell-Callback", std::nullopt, "missing Shell-Callback header"},
        Case{"Shell-Callback", "1\x01", "Shell callback header value must be a string"},
        Case{"Shell-Callback", "+7", ""}, Case{"Shell-Callback", "4294967295", ""},
        Case{"Shell-Callback", "-7", "Shell callback header value must be a numeric string"},
        Case{"Shell-Callback", "7.0", "Shell callback header value must be a numeric string"},
        Case{"Shell-Callback", "4294967296",
             "Shell callback header value must be a numeric string"},
        Case{"Shell-Callback", "", "Shell callback header value must be a numeric string"},
        Case{"Shell-Error", std::nullopt, "missing Shell-Error header"},
        Case{"Shell-Error", "\x80", "Shell error header value must be a string"},
        Case{"Shell-Error", "x", "Shell error header value must be a numeric string"}));

// Each request breaks two rules. The content type is judged before the invoke key, and Origin
// before the callback, so the later fault stays unreported.
TEST(SchemeRequest, EarlierChecksWin) {
    HeaderList headers = with(valid_headers(), "Content-Type", "bad type");
    headers = with(headers, "Shell-Invoke-Key", std::nullopt);
    EXPECT_EQ(decode(post(headers)).error(), "unknown content type");
    headers = with(valid_headers(), "Origin", std::nullopt);
    headers = with(headers, "Shell-Callback", std::nullopt);
    EXPECT_EQ(decode(post(headers)).error(), "missing Origin header");
}

} // namespace
} // namespace studio::bridge
