#include "context/label.h"

#include <gtest/gtest.h>

namespace studio::context {
namespace {

TEST(Label, AcceptsLettersDigitsAndFourMarks) {
    const std::string_view valid[] = {
        "main",       "Main-2", "a/b:c_d-e", "-/:_",
        "fenêtre",    // Latin with a diacritic
        "окно",       // Cyrillic
        "窗口",       // Han
        "ウィンドウ", // Katakana
        "हिंदी",       // Devanagari with vowel signs (alphabetic marks)
        "٣٤",         // Arabic-Indic digits
        "x²",         // superscript digit (a number)
        "",           // nothing to break the rule
    };
    for (const auto label : valid) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(is_valid_label(label));
        EXPECT_TRUE(check_label(label).ok());
    }
}

TEST(Label, RefusesEverythingElse) {
    const std::string_view invalid[] = {
        "main window",
        "main.window",
        "a\\b",
        "a@b",
        "tab\t",
        "emoji😀",
        "a\u00A0b",
        "\xC3",             // truncated sequence
        "\xC0\xAF",         // overlong "/"
        "\xED\xA0\x80",     // surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        std::string_view("a\0b", 3),
    };
    for (const auto label : invalid) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(is_valid_label(label));
        const auto status = check_label(label);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error(), "Window labels must only include alphanumeric characters, `-`, "
                                  "`/`, `:` and `_`.");
    }
}

} // namespace
} // namespace studio::context
