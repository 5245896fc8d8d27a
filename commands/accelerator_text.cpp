/*
 * Turns shortcut text into a set of modifiers and a key code. The text is trimmed and split at its
 * last plus sign: the piece after it must name a key, and each piece before it must name a
 * modifier. Both lookups compare an upper-case copy, so the case of the input does not matter. The
 * first piece that fails makes the whole text yield nothing. For example, "ctrl+shift+k" gives
 * Control and Shift with the code "KeyK".
 */
#include "commands/accelerator_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace studio::commands {

namespace {

using platform::Modifier;

// Returns a view into the caller's text, so the result is valid only as long as that text is.
// Blank text has to return early, because substr throws when its start is npos.
std::string_view trim(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Changes only the ASCII letters a to z, whatever the locale; other bytes, such as those of UTF-8
// text, pass through as they are.
std::string upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    });
    return result;
}

// Several names share one value, and the "CmdOrCtrl" family means Command here, not Control. The
// match is on the whole piece, so an empty piece or a partial name gives nothing.
std::optional<Modifier> modifier(std::string_view piece) {
    constexpr std::array<std::pair<std::string_view, Modifier>, 12> names = {{
        {"ALT", Modifier::Option},
        {"OPTION", Modifier::Option},
        {"CTRL", Modifier::Control},
        {"CONTROL", Modifier::Control},
        {"SHIFT", Modifier::Shift},
        {"CMD", Modifier::Command},
        {"COMMAND", Modifier::Command},
        {"SUPER", Modifier::Command},
        {"CMDORCTRL", Modifier::Command},
        {"CMDORCONTROL", Modifier::Command},
        {"COMMANDORCTRL", Modifier::Command},
        {"COMMANDORCONTROL", Modifier::Command},
    }};
    const std::string name = upper(piece);
    for (const auto& [candidate, value] : names)
        if (candidate == name)
            return value;
    return std::nullopt;
}

// The keys that are not a letter, a digit, a function key or a keypad digit, by every name a
// page may give them (in upper case).
constexpr std::array<std::pair<std::string_view, std::string_view>, 68> named_keys = {{
    {"`", "Backquote"},
    {"BACKQUOTE", "Backquote"},
    {"\\", "Backslash"},
    {"BACKSLASH", "Backslash"},
    {"[", "BracketLeft"},
    {"BRACKETLEFT", "BracketLeft"},
    {"]", "BracketRight"},
    {"BRACKETRIGHT", "BracketRight"},
    {",", "Comma"},
    {"COMMA", "Comma"},
    {"=", "Equal"},
    {"EQUAL", "Equal"},
    {"-", "Minus"},
    {"MINUS", "Minus"},
    {".", "Period"},
    {"PERIOD", "Period"},
    {"'", "Quote"},
    {"QUOTE", "Quote"},
    {";", "Semicolon"},
    {"SEMICOLON", "Semicolon"},
    {"/", "Slash"},
    {"SLASH", "Slash"},
    {"BACKSPACE", "Backspace"},
    {"CAPSLOCK", "CapsLock"},
    {"ENTER", "Enter"},
    {"SPACE", "Space"},
    {"TAB", "Tab"},
    {"DELETE", "Delete"},
    {"END", "End"},
    {"HOME", "Home"},
    {"INSERT", "Insert"},
    {"PAGEDOWN", "PageDown"},
    {"PAGEUP", "PageUp"},
    {"PRINTSCREEN", "PrintScreen"},
    {"SCROLLLOCK", "ScrollLock"},
    {"ESC", "Escape"},
    {"ESCAPE", "Escape"},
    {"UP", "ArrowUp"},
    {"ARROWUP", "ArrowUp"},
    {"DOWN", "ArrowDown"},
    {"ARROWDOWN", "ArrowDown"},
    {"LEFT", "ArrowLeft"},
    {"ARROWLEFT", "ArrowLeft"},
    {"RIGHT", "ArrowRight"},
    {"ARROWRIGHT", "ArrowRight"},
    {"NUMLOCK", "NumLock"},
    {"NUMADD", "NumpadAdd"},
    {"NUMPADADD", "NumpadAdd"},
    {"NUMPLUS", "NumpadAdd"},
    {"NUMPADPLUS", "NumpadAdd"},
    {"NUMDECIMAL", "NumpadDecimal"},
    {"NUMPADDECIMAL", "NumpadDecimal"},
    {"NUMDIVIDE", "NumpadDivide"},
    {"NUMPADDIVIDE", "NumpadDivide"},
    {"NUMENTER", "NumpadEnter"},
    {"NUMPADENTER", "NumpadEnter"},
    {"NUMEQUAL", "NumpadEqual"},
    {"NUMPADEQUAL", "NumpadEqual"},
    {"NUMMULTIPLY", "NumpadMultiply"},
    {"NUMPADMULTIPLY", "NumpadMultiply"},
    {"NUMSUBTRACT", "NumpadSubtract"},
    {"NUMPADSUBTRACT", "NumpadSubtract"},
    {"VOLUMEUP", "AudioVolumeUp"},
    {"AUDIOVOLUMEUP", "AudioVolumeUp"},
    {"VOLUMEDOWN", "AudioVolumeDown"},
    {"AUDIOVOLUMEDOWN", "AudioVolumeDown"},
    {"VOLUMEMUTE", "AudioVolumeMute"},
    {"AUDIOVOLUMEMUTE", "AudioVolumeMute"},
}};

// Accepts one or two digits without a leading zero: "0" can pass when `low` allows it, "05"
// cannot. The length test comes before the loop, so `value` never exceeds 99 and cannot overflow.
bool is_number(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0'))
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

// A key code made of its kind and the key's own part, e.g. "Key" and "A". Appended rather than
// written as `"Key" + name`: GCC 12 at -O3 wrongly reports that form's insertion at the front
// as an overlapping copy (-Wrestrict, its bug 105651).
std::string key_code(std::string_view kind, std::string_view part) {
    std::string code;
    code.reserve(kind.size() + part.size());
    code.append(kind).append(part);
    return code;
}

std::optional<std::string> key(std::string_view text) {
    const std::string name = upper(text);
    // This view points into `name`, which lives only in this call, so each return copies the part
    // it needs into a new string.
    const std::string_view view = name;
    if (view.size() == 1 && view[0] >= 'A' && view[0] <= 'Z')
        return key_code("Key", view);
    if (view.size() == 1 && view[0] >= '0' && view[0] <= '9')
        return key_code("Digit", view);
    if (view.size() == 4 && view.starts_with("KEY") && view[3] >= 'A' && view[3] <= 'Z')
        return key_code("Key", view.substr(3));
    if (view.size() == 6 && view.starts_with("DIGIT") && view[5] >= '0' && view[5] <= '9')
        return key_code("Digit", view.substr(5));
    // "F12" passes, while "F25" and "F01" fall through to the name table, which lacks them, and so
    // give nothing. A lone "F" never gets this far: the letter test above has already made it
    // "KeyF".
    if (view.starts_with("F") && is_number(view.substr(1), 1, 24))
        return key_code("F", view.substr(1));
    // Both "NUMPAD5" and "NUM5" become "Numpad5". The exact length test keeps longer names such as
    // "NUMPADADD" for the table below.
    for (std::string_view prefix : {std::string_view("NUMPAD"), std::string_view("NUM")})
        if (view.size() == prefix.size() + 1 && view.starts_with(prefix) &&
            is_number(view.substr(prefix.size()), 0, 9))
            return key_code("Numpad", view.substr(prefix.size()));
    for (const auto& [candidate, code] : named_keys)
        if (candidate == view)
            return std::string(code);
    return std::nullopt;
}

} // namespace

std::optional<platform::Accelerator> parse_accelerator(std::string_view text) {
    text = trim(text);
    if (text.empty())
        return std::nullopt;
    std::string_view main_key;
    std::string_view modifier_part;
    // The last plus sign is the split point, so the key must come last: "K+Ctrl" fails because
    // "Ctrl" is not a key.
    const auto last_plus = text.rfind('+');
    if (last_plus == std::string_view::npos) {
        main_key = text;
    } else if (last_plus + 1 == text.size()) {
        // Nothing after the last "+": the key would be "+" itself, which is no key.
        return std::nullopt;
    } else {
        main_key = trim(text.substr(last_plus + 1));
        modifier_part = text.substr(0, last_plus);
    }
    auto code = key(main_key);
    if (!code)
        return std::nullopt;
    platform::Accelerator accelerator{Modifier::None, std::move(*code)};
    // A bare key ends here. In the loop below, its empty modifier part would be looked up as a
    // modifier and the text rejected.
    if (last_plus == std::string_view::npos)
        return accelerator;
    for (;;) {
        const auto plus = modifier_part.find('+');
        // When no plus sign is left, `plus` is npos and substr takes the whole rest, so the last
        // modifier needs no separate case. An empty piece is looked up like the others and fails,
        // which rejects "+K" and "Ctrl++K"; a repeated modifier, as in "Ctrl+Ctrl+K", is accepted.
        auto found = modifier(trim(modifier_part.substr(0, plus)));
        if (!found)
            return std::nullopt;
        accelerator.modifiers = accelerator.modifiers | *found;
        if (plus == std::string_view::npos)
            return accelerator;
        modifier_part.remove_prefix(plus + 1);
    }
}

} // namespace studio::commands
