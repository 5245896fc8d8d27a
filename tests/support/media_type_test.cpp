/*
 * Parses media types and checks the essence, the parameters in their order and lookup by name. A
 * malformed type or subtype fails the parse, while a malformed parameter is merely dropped and the
 * rest is kept.
 */
#include "support/media_type.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace studio::support {
namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

struct ParseCase {
    const char* input;
    const char* essence;
    Parameters parameters;
};

class MediaTypeParseTest : public testing::TestWithParam<ParseCase> {};

// The input is printed with every check, since the table rows have no names of their own.
TEST_P(MediaTypeParseTest, Parses) {
    const auto& c = GetParam();
    auto parsed = MediaType::parse(c.input);
    ASSERT_TRUE(parsed.ok()) << c.input;
    EXPECT_EQ(parsed->essence(), c.essence) << c.input;
    EXPECT_EQ(parsed->parameters(), c.parameters) << c.input;
}

// The essence and parameter names are lowercased, while values keep their case. Of two parameters
// with the same name the first wins. In the row with an escaped quote, the value runs to the
// closing quote as b"c;d, the stray x is skipped up to the semicolon, and e=f is still read. An
// unclosed quote keeps what was read. An empty value counts only when quoted: a="" stays, a= goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaTypeParseTest,
    testing::Values(
        ParseCase{"application/json", "application/json", {}},
        ParseCase{"Application/JSON", "application/json", {}},
        ParseCase{" \t text/plain \r\n", "text/plain", {}},
        ParseCase{"text/html;charset=UTF-8", "text/html", {{"charset", "UTF-8"}}},
        ParseCase{"text/html; CHARSET=utf-8; q=1", "text/html", {{"charset", "utf-8"}, {"q", "1"}}},
        ParseCase{"text/plain;charset=\"utf-8\"", "text/plain", {{"charset", "utf-8"}}},
        ParseCase{"text/plain;a=\"b\\\"c;d\"x;e=f", "text/plain", {{"a", "b\"c;d"}, {"e", "f"}}},
        ParseCase{"text/plain;a=\"open", "text/plain", {{"a", "open"}}},
        ParseCase{"text/plain;a=\"ends\\", "text/plain", {{"a", "ends\\"}}},
        ParseCase{"text/plain;a=1;a=2", "text/plain", {{"a", "1"}}},
        ParseCase{"text/plain;a=\"\"", "text/plain", {{"a", ""}}},
        ParseCase{"text/plain;a=;b", "text/plain", {}},
        ParseCase{"text/plain;=x;b c=d;e=f g", "text/plain", {{"e", "f g"}}},
        ParseCase{"text/plain;;;a=b", "text/plain", {{"a", "b"}}},
        ParseCase{"text/plain;a=b\x7f", "text/plain", {}},
        ParseCase{"text/plain;a=caf\xe9", "text/plain", {{"a", "caf\xe9"}}}));

// Both halves must be non-empty and free of spaces, control characters, brackets and letters
// outside ASCII. A valid parameter does not rescue an empty subtype.
TEST(MediaTypeTest, RejectsMalformedTypes) {
    for (const char* input : {"", "   ", "text", "text/", "/plain", "te xt/plain", "text/pl ain",
                              "text/plain\x01", "tëxt/plain", "text/;charset=utf-8", "(a)/b"}) {
        EXPECT_FALSE(MediaType::parse(input).ok()) << input;
    }
}

TEST(MediaTypeTest, LooksParametersUpByName) {
    auto parsed = MediaType::parse("multipart/form-data; boundary=XyZ");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->type(), "multipart");
    EXPECT_EQ(parsed->subtype(), "form-data");
    EXPECT_EQ(parsed->parameter("boundary"), "XyZ");
    // A name that is absent gives an empty optional, which differs from a parameter present with
    // an empty value.
    EXPECT_EQ(parsed->parameter("charset"), std::nullopt);
}

} // namespace
} // namespace studio::support
