/*
 * Checks SemanticVersion::parse from both sides with two tables. Accepted texts are compared field
 * by field and then printed again with to_string, while refused texts must give an exact message.
 * Rows in one table often sit just across a boundary from rows in the other, so a change to the
 * grammar usually touches both.
 */
#include "support/semver.h"

#include <gtest/gtest.h>

namespace studio::support {
namespace {

struct ValidCase {
    // Identifiers are compared as text, so "001" in build metadata keeps its zeros. The three
    // numbers need all 64 bits, as one row uses 18446744073709551615.
    std::string_view text;
    std::uint64_t major, minor, patch;
    std::vector<std::string> pre_release;
    std::vector<std::string> build;
};

TEST(SemanticVersion, ParsesValidVersions) {
    const ValidCase cases[] = {
        {"1.0.3", 1, 0, 3, {}, {}},
        {"0.0.0", 0, 0, 0, {}, {}},
        {"10.20.30", 10, 20, 30, {}, {}},
        {"1.0.0-alpha", 1, 0, 0, {"alpha"}, {}},
        {"1.0.0-alpha.1", 1, 0, 0, {"alpha", "1"}, {}},
        {"1.0.0-0.3.7", 1, 0, 0, {"0", "3", "7"}, {}},
        {"1.0.0-x-y-z.--", 1, 0, 0, {"x-y-z", "--"}, {}},
        {"1.0.0-0a", 1, 0, 0, {"0a"}, {}},
        {"1.0.0+20130313144700", 1, 0, 0, {}, {"20130313144700"}},
        {"1.0.0-beta+exp.sha.5114f85", 1, 0, 0, {"beta"}, {"exp", "sha", "5114f85"}},
        {"1.0.0+001", 1, 0, 0, {}, {"001"}},
        {"18446744073709551615.0.0", 18446744073709551615ull, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto version = SemanticVersion::parse(c.text);
        // The fatal check ends the test here on failure, before version is dereferenced below.
        ASSERT_TRUE(version.ok()) << version.error();
        EXPECT_EQ(version->major, c.major);
        EXPECT_EQ(version->minor, c.minor);
        EXPECT_EQ(version->patch, c.patch);
        EXPECT_EQ(version->pre_release, c.pre_release);
        EXPECT_EQ(version->build, c.build);
        // The text must come back unchanged, so a row added here has to be spelled exactly as
        // to_string prints it.
        EXPECT_EQ(version->to_string(), c.text);
    }
}

TEST(SemanticVersion, RejectsInvalidVersionsWithADiagnostic) {
    // The row with a NUL gives its length, 9, because a view built from the bare literal would
    // stop at the NUL and hold "1.0.0+a", a valid version. Leading zeros fail in numbers and in
    // all-digit pre-release identifiers such as "01", though "0a" and the build identifier "001"
    // pass in the other table.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "empty string, expected a semver version"},
        {"1", "unexpected end of input after major version number"},
        {"1.0", "unexpected end of input after minor version number"},
        {"1.0.", "unexpected end of input while parsing patch version number"},
        {"v1.0.3", "unexpected character 'v' while parsing major version number"},
        {"01.0.0", "invalid leading zero in major version number"},
        {"1.00.0", "invalid leading zero in minor version number"},
        {"1.0.03", "invalid leading zero in patch version number"},
        {"1.0.3 ", "unexpected character ' ' after patch version number"},
        {"1.0.3.4", "unexpected character '.' after patch version number"},
        {"1.0.0-", "empty identifier segment in pre-release version"},
        {"1.0.0-a..b", "empty identifier segment in pre-release version"},
        {"1.0.0-01", "invalid leading zero in pre-release version identifier"},
        {"1.0.0-a_b", "unexpected character '_' in pre-release version"},
        {"1.0.0+", "empty identifier segment in build metadata"},
        {"1.0.0+a+b", "unexpected character '+' in build metadata"},
        {std::string_view("1.0.0+a\0b", 9), "unexpected byte 0x00 in build metadata"},
        {"1.0.0-\xc3\xa9", "unexpected byte 0xc3 in pre-release version"},
        {"18446744073709551616.0.0", "value of major version number exceeds 18446744073709551615"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const auto version = SemanticVersion::parse(text);
        ASSERT_FALSE(version.ok());
        EXPECT_EQ(version.error(), message);
    }
}

} // namespace
} // namespace studio::support
