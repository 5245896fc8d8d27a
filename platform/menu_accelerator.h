#pragma once

#include <cstdint>
#include <string>

namespace studio::platform {

// Modifier keys as the menu model names them. Command is the primary modifier of the model's
// platform; the shell decides which keys of this desktop they become.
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

} // namespace studio::platform
