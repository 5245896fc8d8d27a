/*
 * Runs the same escaped input through percent_decode, which returns the raw bytes, and
 * percent_decode_lossy, which returns valid UTF-8 with broken sequences replaced. A last test
 * covers the UTF-8 helpers on their own.
 */
#include "support/percent_decode.h"

#include <gtest/gtest.h>
#include <string>

namespace studio::support {
namespace {

struct DecodeCase {
    std::string input;
    std::string bytes; // percent_decode
    std::string text;  // percent_decode_lossy
};

// U+FFFD, the replacement character, in UTF-8.
const std::string replacement = "\xEF\xBF\xBD";

class PercentDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecodeTest, DecodesBytesAndRepairsUtf8) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(percent_decode(c.input), c.bytes);
    EXPECT_EQ(percent_decode_lossy(c.input), c.text);
}

// In "%%41" the first sign is not followed by two hex digits and stays, then "%41" becomes "A".
// The number of replacements depends on how far a sequence was valid: "%e2%82" is a correct start
// and yields one, while "%c0%af" can start nothing and yields two. The "\x80" and "a" are separate
// literals because a hex escape would swallow the letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, PercentDecodeTest,
    testing::Values(
        DecodeCase{"%61%62", "ab", "ab"}, DecodeCase{"a%20b", "a b", "a b"},
        DecodeCase{"%7e%7E", "~~", "~~"},
        // Invalid escapes pass through unchanged.
        DecodeCase{"%zz", "%zz", "%zz"}, DecodeCase{"%", "%", "%"}, DecodeCase{"%4", "%4", "%4"},
        DecodeCase{"%%41", "%A", "%A"}, DecodeCase{"100%", "100%", "100%"},
        DecodeCase{"%e2%82%ac", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        // A truncated sequence is one replacement character.
        DecodeCase{"%e2%82", "\xE2\x82", replacement},
        DecodeCase{"%e2%82x", "\xE2\x82x", replacement + "x"},
        // Overlong forms: every byte is its own maximal subpart.
        DecodeCase{"%c0%af", "\xC0\xAF", replacement + replacement},
        DecodeCase{"%e0%80%af", "\xE0\x80\xAF", replacement + replacement + replacement},
        // Surrogates (U+D800) are not scalar values.
        DecodeCase{"%ed%a0%80", "\xED\xA0\x80", replacement + replacement + replacement},
        // Above U+10FFFF.
        DecodeCase{"%f4%90%80%80", "\xF4\x90\x80\x80",
                   replacement + replacement + replacement + replacement},
        DecodeCase{"%f0%9f%98%80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        DecodeCase{"%ff", "\xFF", replacement},
        DecodeCase{"%80a",
                   "\x80"
                   "a",
                   replacement + "a"},
        DecodeCase{"%00", std::string(1, '\0'), std::string(1, '\0')}));

// The byte order mark is kept as ordinary text and not stripped. A lead byte with nothing after it
// is not valid.
TEST(Utf8LossyTest, KeepsValidTextAndByteOrderMark) {
    EXPECT_EQ(utf8_lossy("\xEF\xBB\xBFh\xC3\xA9"), "\xEF\xBB\xBFh\xC3\xA9");
    EXPECT_TRUE(is_valid_utf8("h\xC3\xA9"));
    EXPECT_FALSE(is_valid_utf8("\xC3"));
}

} // namespace
} // namespace studio::support
