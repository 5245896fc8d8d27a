/*
 * Checks the size and transparency of the built-in window icon, and that repeated calls hand out
 * one shared pixel buffer.
 */
#include "context/default_icon.h"

#include <gtest/gtest.h>

namespace studio::context {
namespace {

TEST(DefaultIcon, Is32By32RgbaWithPartialTransparency) {
    const Icon icon = default_window_icon();
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    // 4096 bytes are 32 × 32 pixels of four bytes each. The assertion also guards the read of byte
    // 2115 at the end.
    ASSERT_EQ(icon.rgba.size(), 4096u);

    int transparent = 0, partial = 0, opaque = 0;
    for (std::size_t i = 3; i < icon.rgba.size(); i += 4) {
        const auto alpha = icon.rgba[i];
        transparent += alpha == 0;
        partial += alpha > 0 && alpha < 255;
        opaque += alpha == 255;
    }
    EXPECT_GT(transparent, 0);
    EXPECT_GT(partial, 0);
    EXPECT_GT(opaque, 0);
    // The centre is covered by the white bar of the letter.
    const std::size_t centre = (16 * 32 + 16) * 4;
    EXPECT_EQ(icon.rgba[centre + 3], 255);
}

TEST(DefaultIcon, IsReferencedNotCopied) {
    // Both results live until the full expression ends, so two separate copies would have
    // different addresses.
    EXPECT_EQ(default_window_icon().rgba.data(), default_window_icon().rgba.data());
}

} // namespace
} // namespace studio::context
