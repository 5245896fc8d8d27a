/*
 * Pins down the text form of keyboard shortcuts through two tables, one of texts with the key and
 * modifiers they must give and one of texts that must be refused.
 */
#include "commands/accelerator_text.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using platform::Accelerator;
using platform::Modifier;

TEST(AcceleratorText, ValidTextsGiveTheirKeyAndModifiers) {
    // Case and the spaces around a part do not matter, and a repeated modifier counts once.
    // CmdOrCtrl gives Command, while Ctrl stays Control. Short key names become full codes: "k" is
    // KeyK, "7" is Digit7 and "Num0" is Numpad0.
    const struct {
        const char* text;
        Accelerator accelerator;
    } cases[] = {
        {"CmdOrCtrl+Shift+K", {Modifier::Command | Modifier::Shift, "KeyK"}},
        {"shift + alt + k", {Modifier::Shift | Modifier::Option, "KeyK"}},
        {"  Ctrl+S  ", {Modifier::Control, "KeyS"}},
        {"q", {Modifier::None, "KeyQ"}},
        {"Super+KeyZ", {Modifier::Command, "KeyZ"}},
        {"CommandOrControl+Digit5", {Modifier::Command, "Digit5"}},
        {"Option+7", {Modifier::Option, "Digit7"}},
        {"Cmd+,", {Modifier::Command, "Comma"}},
        {"Control+`", {Modifier::Control, "Backquote"}},
        {"Ctrl+Slash", {Modifier::Control, "Slash"}},
        {"Ctrl+Esc", {Modifier::Control, "Escape"}},
        {"Alt+Up", {Modifier::Option, "ArrowUp"}},
        {"ArrowLeft", {Modifier::None, "ArrowLeft"}},
        {"F1", {Modifier::None, "F1"}},
        {"cmd+f24", {Modifier::Command, "F24"}},
        {"Num0", {Modifier::None, "Numpad0"}},
        {"NumpadPlus", {Modifier::None, "NumpadAdd"}},
        {"Shift+NumEnter", {Modifier::Shift, "NumpadEnter"}},
        {"VolumeMute", {Modifier::None, "AudioVolumeMute"}},
        {"Ctrl+Ctrl+A", {Modifier::Control, "KeyA"}},
        {"Shift+-", {Modifier::Shift, "Minus"}},
    };
    for (const auto& c : cases) {
        auto parsed = parse_accelerator(c.text);
        // Stops before the dereference below when nothing was parsed.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.accelerator) << c.text;
    }
}

// A text needs exactly one key, at the end: "Shift+Alt" has none and "Ctrl++" leaves an empty
// part. Function keys run from F1 to F24 without leading zeros, and digit keys take a single
// digit, so "Num10" fails.
TEST(AcceleratorText, InvalidTextsGiveNothing) {
    for (const char* text :
         {"", "   ", "Ctrl+Foo", "Hyper+K", "Ctrl+", "+", "Ctrl++", "Ctrl+ +K", "+K", "F0", "F25",
          "F01", "Num10", "KeyAA", "Digit10", "Shift+Alt", "Ctrl+Shift+K+", "é", "Meta+K"}) {
        EXPECT_FALSE(parse_accelerator(text)) << text;
    }
}

} // namespace
} // namespace studio::commands
