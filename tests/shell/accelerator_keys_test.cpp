/*
 * Checks the two lookups that turn the platform's menu data into what GTK takes: an accelerator
 * into a key value with a modifier mask, and a native icon name into a freedesktop icon name. Both
 * are driven by tables or lists.
 */
#include "platform/menu_icon.h"
#include "shell/gtk/accelerator_keys.h"
#include "shell/gtk/freedesktop_icons.h"

#include <gtest/gtest.h>

namespace studio::shell::gtk {
namespace {

using platform::Modifier;

// Option becomes Mod1. Shift appears only in the mask: Command, Shift and KeyK give the lower-case
// k.
TEST(AcceleratorKeys, ModelKeysBecomeGtkKeysWithCtrlForCommandAndSuperForControl) {
    const struct {
        platform::Accelerator accelerator;
        guint key;
        // Or-ing two masks yields an int in C++, so the comparison casts it back.
        int modifiers;
    } cases[] = {
        {{Modifier::Command | Modifier::Shift, "KeyK"},
         GDK_KEY_k,
         GDK_CONTROL_MASK | GDK_SHIFT_MASK},
        {{Modifier::Control | Modifier::Command, "KeyF"},
         GDK_KEY_f,
         GDK_CONTROL_MASK | GDK_SUPER_MASK},
        {{Modifier::Control, "KeyH"}, GDK_KEY_h, GDK_SUPER_MASK},
        {{Modifier::Option, "Digit3"}, GDK_KEY_3, GDK_MOD1_MASK},
        {{Modifier::Command | Modifier::Option, "KeyP"}, GDK_KEY_p, GDK_CONTROL_MASK | GDK_MOD1_MASK},
        {{Modifier::Control | Modifier::Option, "KeyP"}, GDK_KEY_p, GDK_SUPER_MASK | GDK_MOD1_MASK},
        {{Modifier::None, "F24"}, GDK_KEY_F24, 0},
        {{Modifier::Command, "Comma"}, GDK_KEY_comma, GDK_CONTROL_MASK},
        {{Modifier::Command, "Enter"}, GDK_KEY_Return, GDK_CONTROL_MASK},
        {{Modifier::None, "Numpad7"}, GDK_KEY_KP_7, 0},
        {{Modifier::Shift, "ArrowUp"}, GDK_KEY_Up, GDK_SHIFT_MASK},
        {{Modifier::None, "AudioVolumeMute"}, GDK_KEY_AudioMute, 0},
    };
    for (const auto& c : cases) {
        auto converted = gtk_accelerator(c.accelerator);
        // Stops here on an empty result, which the next lines would dereference.
        ASSERT_TRUE(converted) << c.accelerator.key;
        EXPECT_EQ(converted->key, c.key) << c.accelerator.key;
        EXPECT_EQ(converted->modifiers, static_cast<GdkModifierType>(c.modifiers))
            << c.accelerator.key;
    }
    // A known prefix is not enough: F24 is accepted above, F25 is not.
    EXPECT_FALSE(gtk_accelerator({Modifier::Command, "KeyAB"}));
    EXPECT_FALSE(gtk_accelerator({Modifier::Command, "F25"}));
}

TEST(FreedesktopIcons, EveryNativeNameHasAnIcon) {
    // Walks the platform's own list, so a name added there without an icon fails.
    for (std::string_view name : platform::native_icon_names())
        EXPECT_FALSE(freedesktop_icon_name(name).empty()) << name;
    EXPECT_EQ(freedesktop_icon_name("Folder"), "folder");
    EXPECT_EQ(freedesktop_icon_name("IChatTheater"), "image-x-generic");
}

} // namespace
} // namespace studio::shell::gtk
