/*
 * Translates a model accelerator, a key code such as "KeyC" plus a set of modifiers, into the
 * keyval and modifier mask GTK matches. The key is resolved first, by arithmetic for letters,
 * digits and function keys and by table for the rest; the modifiers are then mapped, and GTK has
 * the last word on the pair. A failure at either check gives no value, so a caller never gets a
 * half-translated shortcut.
 */
#include "shell/gtk/accelerator_keys.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace studio::shell::gtk {

namespace {

// The size must equal the number of rows: a larger one would add rows with an empty name and key
// 0, which an empty code would then match.
constexpr std::array<std::pair<std::string_view, guint>, 40> named_keys = {{
    {"Backquote", GDK_KEY_grave},
    {"Backslash", GDK_KEY_backslash},
    {"BracketLeft", GDK_KEY_bracketleft},
    {"BracketRight", GDK_KEY_bracketright},
    {"Comma", GDK_KEY_comma},
    {"Equal", GDK_KEY_equal},
    {"Minus", GDK_KEY_minus},
    {"Period", GDK_KEY_period},
    {"Quote", GDK_KEY_apostrophe},
    {"Semicolon", GDK_KEY_semicolon},
    {"Slash", GDK_KEY_slash},
    {"Backspace", GDK_KEY_BackSpace},
    {"CapsLock", GDK_KEY_Caps_Lock},
    {"Enter", GDK_KEY_Return},
    {"Space", GDK_KEY_space},
    {"Tab", GDK_KEY_Tab},
    {"Delete", GDK_KEY_Delete},
    {"End", GDK_KEY_End},
    {"Home", GDK_KEY_Home},
    {"Insert", GDK_KEY_Insert},
    {"PageDown", GDK_KEY_Page_Down},
    {"PageUp", GDK_KEY_Page_Up},
    {"PrintScreen", GDK_KEY_Print},
    {"ScrollLock", GDK_KEY_Scroll_Lock},
    {"Escape", GDK_KEY_Escape},
    {"ArrowUp", GDK_KEY_Up},
    {"ArrowDown", GDK_KEY_Down},
    {"ArrowLeft", GDK_KEY_Left},
    {"ArrowRight", GDK_KEY_Right},
    {"NumLock", GDK_KEY_Num_Lock},
    {"NumpadAdd", GDK_KEY_KP_Add},
    {"NumpadDecimal", GDK_KEY_KP_Decimal},
    {"NumpadDivide", GDK_KEY_KP_Divide},
    {"NumpadEnter", GDK_KEY_KP_Enter},
    {"NumpadEqual", GDK_KEY_KP_Equal},
    {"NumpadMultiply", GDK_KEY_KP_Multiply},
    {"NumpadSubtract", GDK_KEY_KP_Subtract},
    {"AudioVolumeUp", GDK_KEY_AudioRaiseVolume},
    {"AudioVolumeDown", GDK_KEY_AudioLowerVolume},
    {"AudioVolumeMute", GDK_KEY_AudioMute},
}};

// The number after `prefix` in `code`, when there is one.
std::optional<unsigned> numbered(std::string_view code, std::string_view prefix) {
    if (!code.starts_with(prefix) || code.size() == prefix.size())
        return std::nullopt;
    unsigned value = 0;
    const auto digits = code.substr(prefix.size());
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits must run to the end of the code, so "F5" gives 5 while "F5x", "NumpadAdd" and a
    // number too large for unsigned give none.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<guint> keyval(std::string_view code) {
    // Letters give the lower-case keyval, "KeyC" being GDK_KEY_a + 2, even when Shift is held:
    // Shift travels in the mask alone.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return GDK_KEY_a + static_cast<guint>(code[3] - 'A');
    if (auto digit = numbered(code, "Digit"); digit && *digit <= 9)
        return GDK_KEY_0 + *digit;
    // "NumpadAdd" and its like hold no number, so they fall through to the table.
    if (auto digit = numbered(code, "Numpad"); digit && *digit <= 9)
        return GDK_KEY_KP_0 + *digit;
    // F1 is the base, hence the minus one: "F5" is GDK_KEY_F1 + 4. "F0" and "F25" match nothing
    // here or in the table.
    if (auto function = numbered(code, "F"); function && *function >= 1 && *function <= 24)
        return GDK_KEY_F1 + *function - 1;
    for (const auto& [name, key] : named_keys)
        if (name == code)
            return key;
    return std::nullopt;
}

// Command becomes Ctrl, the desktop's primary modifier as Command is the model's; Option becomes
// Alt and Shift stays Shift. Control must stay a key of its own, or Control-F and Command-F
// would be one shortcut; Super is the one modifier left that no other one maps to (Ctrl+Alt
// would be Command-Option).
GdkModifierType desktop_modifiers(platform::Modifier modifiers) {
    using platform::Modifier;
    // An int, because C++ does not let |= combine plain enum values without a cast; no modifiers
    // leaves it 0.
    int mask = 0;
    if (has_modifier(modifiers, Modifier::Command))
        mask |= GDK_CONTROL_MASK;
    if (has_modifier(modifiers, Modifier::Control))
        mask |= GDK_SUPER_MASK;
    if (has_modifier(modifiers, Modifier::Shift))
        mask |= GDK_SHIFT_MASK;
    if (has_modifier(modifiers, Modifier::Option))
        mask |= GDK_MOD1_MASK;
    return static_cast<GdkModifierType>(mask);
}

} // namespace

std::optional<GtkAccelerator> gtk_accelerator(const platform::Accelerator& accelerator) {
    auto key = keyval(accelerator.key);
    if (!key)
        return std::nullopt;
    const auto modifiers = desktop_modifiers(accelerator.modifiers);
    // A known key is not enough: GTK refuses some, such as an arrow key without modifiers.
    if (!gtk_accelerator_valid(*key, modifiers))
        return std::nullopt;
    return GtkAccelerator{*key, modifiers};
}

} // namespace studio::shell::gtk
