/*
 * Feeds WindowChanges successive sizes, positions, scales and themes and checks that it reports
 * true only for a value that differs from the last one. The scale and theme start from the
 * constructor's arguments.
 */
#include "shell/window_changes.h"

#include <gtest/gtest.h>
#include <limits>

namespace studio::shell {
namespace {

TEST(WindowChanges, SizeAndPositionCountOnlyWhenTheyDiffer) {
    WindowChanges changes(1, platform::Theme::Light);
    EXPECT_TRUE(changes.resized({800, 600}));
    EXPECT_FALSE(changes.resized({800, 600}));
    EXPECT_TRUE(changes.resized({800, 601}));
    // The first position counts even though it is 0, 0, so the origin is not taken as already
    // known.
    EXPECT_TRUE(changes.moved({0, 0}));
    EXPECT_FALSE(changes.moved({0, 0}));
    EXPECT_TRUE(changes.moved({-1, 0}));
    EXPECT_TRUE(changes.moved({0, 0}));
}

TEST(WindowChanges, ScaleChangesBelowTheMachineEpsilonAreNone) {
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    WindowChanges changes(1, platform::Theme::Light);
    EXPECT_FALSE(changes.rescaled(1));
    // Adding half an epsilon to 1 rounds back to exactly 1 in a double. The next line differs by a
    // full epsilon, which is the smallest step above 1 and already counts.
    EXPECT_FALSE(changes.rescaled(1 + epsilon / 2));
    EXPECT_TRUE(changes.rescaled(1 + epsilon));
    EXPECT_TRUE(changes.rescaled(2));
    EXPECT_FALSE(changes.rescaled(2));
    EXPECT_TRUE(changes.rescaled(1));
}

TEST(WindowChanges, ThemeCountsFromTheOneTheWindowStartedWith) {
    WindowChanges changes(1, platform::Theme::Dark);
    EXPECT_FALSE(changes.theme_changed(platform::Theme::Dark));
    EXPECT_TRUE(changes.theme_changed(platform::Theme::Light));
    EXPECT_FALSE(changes.theme_changed(platform::Theme::Light));
    EXPECT_TRUE(changes.theme_changed(platform::Theme::Dark));
}

} // namespace
} // namespace studio::shell
