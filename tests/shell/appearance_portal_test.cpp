/*
 * Feeds GVariants written as text to the reader of the portal's colour scheme setting and checks
 * which of them yield a scheme.
 */
#include "shell/gtk/appearance_portal.h"

#include <gtest/gtest.h>

namespace studio::shell::gtk {
namespace {

TEST(ColorSchemeFromSetting, OnlyTheThreeNumbersMeanAnything) {
    // The type counts as well as the number: "int32 1" yields nothing although "uint32 1" means
    // dark. A third box, a tuple or an array around a valid number is not opened either, and 3 is
    // the first number out of range.
    const struct {
        const char* text;
        std::optional<ColorScheme> scheme;
    } cases[] = {
        {"uint32 0", ColorScheme::NoPreference},
        {"uint32 1", ColorScheme::PreferDark},
        {"uint32 2", ColorScheme::PreferLight},
        // ReadOne boxes the value once, Read of the portal's first version twice.
        {"<uint32 1>", ColorScheme::PreferDark},
        {"<<uint32 2>>", ColorScheme::PreferLight},
        {"<<<uint32 1>>>", std::nullopt},
        {"uint32 3", std::nullopt},
        {"uint32 4294967295", std::nullopt},
        {"int32 1", std::nullopt},
        {"'dark'", std::nullopt},
        {"<'prefer-dark'>", std::nullopt},
        {"(uint32 1,)", std::nullopt},
        {"@au [1]", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        GVariant* value =
            g_variant_ref_sink(g_variant_parse(nullptr, c.text, nullptr, nullptr, nullptr));
        // Null here means that the text of the case did not parse, which is a mistake in the table
        // and not an answer of the function under test.
        ASSERT_NE(value, nullptr) << c.text;
        EXPECT_EQ(color_scheme_from_setting(value), c.scheme) << c.text;
        g_variant_unref(value);
    }
}

} // namespace
} // namespace studio::shell::gtk
