/*
 * Checks that generate_invoke_key yields twenty characters drawn from the Z85 alphabet and that
 * two calls in a row give different keys.
 */
#include "authority/invoke_key.h"

#include <gtest/gtest.h>
#include <string_view>

namespace studio::authority {
namespace {

TEST(InvokeKeyTest, IsTwentyZ85Characters) {
    constexpr std::string_view z85_alphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
    auto key = generate_invoke_key();
    // A failed result must stop the test here, because the checks below read the key through it.
    ASSERT_TRUE(key.ok()) << key.error();
    EXPECT_EQ(key->size(), 20u);
    EXPECT_EQ(key->find_first_not_of(z85_alphabet), std::string::npos) << *key;
}

TEST(InvokeKeyTest, EachKeyIsFresh) {
    auto first = generate_invoke_key();
    auto second = generate_invoke_key();
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(*first, *second);
}

} // namespace
} // namespace studio::authority
