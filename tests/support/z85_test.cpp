/*
 * Checks z85_encode on a known example, on the lowest and highest groups, on empty input and on
 * lengths it must refuse.
 */
#include "support/z85.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace studio::support {
namespace {

TEST(Z85Test, EncodesTheReferenceExample) {
    std::array<std::uint8_t, 8> bytes{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    auto text = z85_encode(bytes);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, "HelloWorld");
}

TEST(Z85Test, EncodesTheExtremes) {
    // Every four bytes become five characters, and a group of zeros is written out in full as
    // "00000".
    std::array<std::uint8_t, 8> bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    auto text = z85_encode(bytes);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, "00000%nSc0");
}

TEST(Z85Test, EmptyInputGivesEmptyText) {
    auto text = z85_encode({});
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(*text, "");
}

TEST(Z85Test, RejectsLengthsThatAreNotMultiplesOfFour) {
    std::array<std::uint8_t, 5> bytes{};
    // Zero is a multiple of four, so empty input is left to the test above.
    for (std::size_t length : {1u, 2u, 3u, 5u}) {
        EXPECT_FALSE(z85_encode(std::span(bytes).first(length)).ok()) << length;
    }
}

} // namespace
} // namespace studio::support
