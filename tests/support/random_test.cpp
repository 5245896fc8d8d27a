#include "support/random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace studio::support {
namespace {

TEST(RandomTest, FillsLargeBuffersCompletely) {
    // Large requests may be answered in pieces; every byte must still be written. A
    // megabyte of zeros left anywhere in 4 KiB windows would show an unfilled tail.
    std::vector<std::uint8_t> bytes(1 << 20, 0);
    ASSERT_TRUE(fill_random(bytes).ok());
    for (std::size_t offset = 0; offset < bytes.size(); offset += 4096) {
        auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
        EXPECT_TRUE(std::any_of(begin, begin + 4096, [](std::uint8_t b) { return b != 0; }))
            << "window at " << offset;
    }
}

TEST(RandomTest, EmptyBufferSucceeds) {
    EXPECT_TRUE(fill_random({}).ok());
}

TEST(RandomTest, SuccessiveValuesDiffer) {
    std::set<std::uint32_t> values;
    for (int i = 0; i < 16; ++i) {
        auto value = random_u32();
        ASSERT_TRUE(value.ok()) << value.error();
        values.insert(*value);
    }
    EXPECT_GT(values.size(), 1u);
}

} // namespace
} // namespace studio::support
