/*
 * Checks the results of constant_time_equal, not its timing: equal strings, differences in the
 * first or last byte, unequal lengths and embedded zero bytes.
 */
#include "support/constant_time.h"

#include <gtest/gtest.h>
#include <string>

namespace studio::support {
namespace {

TEST(ConstantTimeEqualTest, ComparesEveryByte) {
    EXPECT_TRUE(constant_time_equal("", ""));
    EXPECT_TRUE(constant_time_equal("HelloWorld", "HelloWorld"));
    EXPECT_FALSE(constant_time_equal("HelloWorld", "helloWorld"));
    EXPECT_FALSE(constant_time_equal("HelloWorld", "HelloWorlD"));
    EXPECT_FALSE(constant_time_equal("HelloWorld", "HelloWorld "));
    EXPECT_FALSE(constant_time_equal("", "x"));
}

TEST(ConstantTimeEqualTest, EmbeddedZeroBytesCount) {
    using namespace std::string_literals;
    // The s suffix keeps all three bytes. As plain C strings both arguments would end at the zero,
    // and "a" would equal "a" in the second check.
    EXPECT_TRUE(constant_time_equal("a\0b"s, "a\0b"s));
    EXPECT_FALSE(constant_time_equal("a\0b"s, "a\0c"s));
}

} // namespace
} // namespace studio::support
