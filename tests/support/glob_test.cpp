/*
 * Compiles glob patterns and matches them against labels, from a table of pattern, label and
 * expected answer. Separate tests cover patterns that must not compile and the source text a
 * compiled pattern keeps.
 */
#include "support/glob.h"

#include <gtest/gtest.h>

namespace studio::support {
namespace {

struct GlobCase {
    const char* pattern;
    const char* label;
    bool matches;
};

class GlobMatchTest : public testing::TestWithParam<GlobCase> {};

// A pattern has to cover the label from end to end, so "main" does not match "main2". Compilation
// is asserted first because the pattern is dereferenced on the next line.
TEST_P(GlobMatchTest, MatchesWholeLabel) {
    const auto& c = GetParam();
    auto pattern = GlobPattern::compile(c.pattern);
    ASSERT_TRUE(pattern.ok()) << pattern.error();
    EXPECT_EQ(pattern->matches(c.label), c.matches) << c.pattern << " vs " << c.label;
}

// For "a*bc" against "abcbc" the star cannot settle for nothing, as that would leave "bc" over; it
// has to take the first "bc". In a set, a leading "]" and a trailing "-" stand for themselves, and
// "*" and "?" lose their special meaning.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobMatchTest,
    testing::Values(
        GlobCase{"main", "main", true}, GlobCase{"main", "Main", false},
        GlobCase{"main", "main2", false}, GlobCase{"main", "mai", false},
        GlobCase{"main", "", false}, GlobCase{"", "", true}, GlobCase{"", "a", false},
        GlobCase{"*", "", true}, GlobCase{"*", "anything", true}, GlobCase{"main*", "main", true},
        GlobCase{"main*", "main-2", true}, GlobCase{"*main", "my-main", true},
        GlobCase{"*main", "main-x", false}, GlobCase{"a*b*c", "axxbyyc", true},
        GlobCase{"a*b*c", "axxbyy", false}, GlobCase{"a*bc", "abcbc", true},
        GlobCase{"*a*a*a*", "aaa", true}, GlobCase{"*a*a*a*", "aa", false},
        GlobCase{"?", "a", true}, GlobCase{"?", "", false}, GlobCase{"m??n", "main", true},
        GlobCase{"m??n", "man", false}, GlobCase{"win[0-9]", "win7", true},
        GlobCase{"win[0-9]", "winx", false}, GlobCase{"win[!0-9]", "winx", true},
        GlobCase{"win[!0-9]", "win7", false}, GlobCase{"[]]", "]", true},
        GlobCase{"[!]]", "]", false}, GlobCase{"[a-]", "-", true}, GlobCase{"[ab]*", "bee", true},
        GlobCase{"\\*", "*", true}, GlobCase{"\\*", "x", false}, GlobCase{"ma\\in", "main", true},
        GlobCase{"[\\]]", "]", true}, GlobCase{"[*?]", "?", true}, GlobCase{"[*?]", "x", false}));

// These are sets that never close, a backslash with nothing after it, and a range that runs
// backwards.
TEST(GlobCompileTest, RejectsMalformedPatterns) {
    for (const char* text : {"[abc", "[", "[!", "a\\", "[z-a]", "[a-\\"}) {
        auto pattern = GlobPattern::compile(text);
        EXPECT_FALSE(pattern.ok()) << text;
    }
}

TEST(GlobCompileTest, KeepsSourceText) {
    auto pattern = GlobPattern::compile("ma\\in*");
    ASSERT_TRUE(pattern.ok());
    // The text keeps its backslash, although "\\i" matches a plain "i".
    EXPECT_EQ(pattern->text(), "ma\\in*");
}

} // namespace
} // namespace studio::support
