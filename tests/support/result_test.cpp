/*
 * Drives Result, Status and the TRY macro through small helpers that chain fallible calls, then
 * checks the value or the error that comes out at the end.
 */
#include "support/result.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace studio {
namespace {

Result<int> parse_digit(char c) {
    if (c < '0' || c > '9')
        return Error{std::string("not a digit: ") + c};
    return c - '0';
}

// Two digits as a number; the first failure is the answer.
Result<int> parse_two(const char* text) {
    // For "x2" the error leaves parse_two here, so text[1] is read only once text[0] has passed.
    // An empty string would fail on its terminator, before anything past it is read.
    const int tens = TRY(parse_digit(text[0]));
    const int ones = TRY(parse_digit(text[1]));
    return tens * 10 + ones;
}

Result<std::unique_ptr<int>> boxed(int value) {
    return std::make_unique<int>(value);
}

Status check_boxed(int value) {
    // A unique_ptr has no copy constructor, so this compiles only while TRY moves the value out of
    // the Result.
    std::unique_ptr<int> box = TRY(boxed(value));
    if (*box != value)
        return Error{"lost"};
    return success();
}

TEST(ResultTest, TryGivesTheValueOrReturnsTheFirstError) {
    struct Case {
        const char* text;
        bool ok;
        int value;
        std::string error;
    };
    const Case cases[] = {
        {"42", true, 42, ""},
        {"x2", false, 0, "not a digit: x"},
        {"4y", false, 0, "not a digit: y"},
        {"xy", false, 0, "not a digit: x"},
    };
    for (const Case& c : cases) {
        Result<int> result = parse_two(c.text);
        ASSERT_EQ(result.ok(), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(*result, c.value) << c.text;
        else
            EXPECT_EQ(result.error(), c.error) << c.text;
    }
}

TEST(ResultTest, TryMovesAValueThatCannotBeCopied) {
    EXPECT_TRUE(check_boxed(7).ok());
}

} // namespace
} // namespace studio
