/*
 * Checks that next_code_point decodes one UTF-8 sequence at a position and moves that position on,
 * by one byte when the sequence is invalid.
 */
#include "support/utf8_code_point.h"

#include <gtest/gtest.h>

namespace studio::support {
namespace {

TEST(NextCodePoint, DecodesOneSequenceAndStepsPastIt) {
    // The invalid rows include an overlong form (c0 af), a surrogate (ed a0 80) and U+110000 (f4
    // 90 80 80).
    const struct {
        std::string_view text;
        std::optional<char32_t> value;
        std::size_t next;
    } cases[] = {
        {"a", U'a', 1},
        {"\xc3\xa9", U'\u00e9', 2},
        {"\xe2\x80\xae", U'\u202e', 3},
        {"\xf0\x9f\x98\x80", U'\U0001f600', 4},
        // Invalid: step past the first byte only.
        {"\xff", std::nullopt, 1},
        {"\x80", std::nullopt, 1},
        {"\xc0\xaf", std::nullopt, 1},
        {"\xe2\x80", std::nullopt, 1},
        {"\xed\xa0\x80", std::nullopt, 1},
        {"\xf4\x90\x80\x80", std::nullopt, 1},
        {"\xe2\x41", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        // This call advances pos, so the check of pos must follow it.
        EXPECT_EQ(next_code_point(c.text, pos), c.value) << testing::PrintToString(c.text);
        EXPECT_EQ(pos, c.next) << testing::PrintToString(c.text);
    }
}

} // namespace
} // namespace studio::support
