/*
 * Pins the text of the error for an invalid resource id at zero, at an ordinary value and at the
 * largest 32-bit value, which must print as unsigned decimal.
 */
#include "platform/resource_id.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace studio::platform {
namespace {

TEST(ResourceId, InvalidIdText) {
    struct Case {
        std::uint32_t id;
        const char* text;
    };
    const Case cases[] = {
        {0, "The resource id 0 is invalid."},
        {7, "The resource id 7 is invalid."},
        {4294967295u, "The resource id 4294967295 is invalid."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(invalid_resource_id(ResourceId{c.id}).message, c.text);
    }
}

} // namespace
} // namespace studio::platform
