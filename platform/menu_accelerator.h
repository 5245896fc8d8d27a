#pragma once

#include <cstdint>
#include <string>

namespace studio::platform {

// Modifier keys as the menu model names them. Command is the primary modifier of the model's
// platform; on this desktop it becomes Ctrl, and Control becomes Super (see desktop_modifiers).
enum class Modifier : std::uint8_t {
    None = 0,
    Command = 1,
    Shift = 2,
    Option = 4,
    Control = 8,
};
constexpr Modifier operator|(Modifier a, Modifier b) {
    return static_cast<Modifier>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has_modifier(Modifier set, Modifier one) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}

// A main key plus modifiers. `key` names the physical key the way keyboard events name it in
// pages ("KeyK", "Digit1", "Enter", "ArrowUp", "F5", "NumpadAdd", "AudioVolumeUp" ...), so the
// model stays free of any toolkit's key names.
struct Accelerator {
    Modifier modifiers = Modifier::None;
    std::string key;
    bool operator==(const Accelerator&) const = default;
};

// The modifier keys of this desktop (X11/GTK).
enum class DesktopModifier : std::uint8_t {
    None = 0,
    Ctrl = 1,
    Shift = 2,
    Alt = 4,
    Super = 8,
};
constexpr DesktopModifier operator|(DesktopModifier a, DesktopModifier b) {
    return static_cast<DesktopModifier>(static_cast<std::uint8_t>(a) |
                                        static_cast<std::uint8_t>(b));
}

// Command becomes Ctrl, the desktop's primary modifier as Command is the model's; Option becomes
// Alt and Shift stays Shift. Control must stay a key of its own, or Control-F and Command-F
// would be one shortcut; Super is the one modifier left that no other one maps to (Ctrl+Alt
// would be Command-Option).
DesktopModifier desktop_modifiers(Modifier modifiers);

} // namespace studio::platform
