/*
 * Maps predefined roles to names, default texts and shortcuts through a fixed table and switches,
 * keeping no state. Default texts may carry "&" markers, which MenuItem::predefined strips before
 * it stores them. The desktop shortcuts are written as exceptions to the default ones, so a
 * changed default also reaches the desktop unless the role has a case of its own there.
 */
#include "platform/predefined_role.h"

#include <array>
#include <utility>

namespace studio::platform {

namespace {

using enum PredefinedRole;

// The length must match the number of entries: a spare slot would be value-initialised into a
// second, nameless Separator.
constexpr std::array<std::pair<PredefinedRole, std::string_view>, 18> role_names = {{
    {Separator, "Separator"},
    {Copy, "Copy"},
    {Cut, "Cut"},
    {Paste, "Paste"},
    {SelectAll, "SelectAll"},
    {Undo, "Undo"},
    {Redo, "Redo"},
    {Minimize, "Minimize"},
    {Maximize, "Maximize"},
    {Fullscreen, "Fullscreen"},
    {Hide, "Hide"},
    {HideOthers, "HideOthers"},
    {ShowAll, "ShowAll"},
    {CloseWindow, "CloseWindow"},
    {Quit, "Quit"},
    {About, "About"},
    {Services, "Services"},
    {BringAllToFront, "BringAllToFront"},
}};

std::string trimmed(std::string text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    auto first = text.find_first_not_of(space);
    // Text made only of white space has no first character to keep, and npos must not reach
    // substr.
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

} // namespace

// The match is exact, case included: "SelectAll" is found, "selectall" is not.
std::optional<PredefinedRole> role_from_name(std::string_view name) {
    for (const auto& [role, candidate] : role_names)
        if (candidate == name)
            return role;
    return std::nullopt;
}

std::optional<std::string> default_role_text(PredefinedRole role, std::string_view app_name) {
    // Without a default case, a compiler's switch warning can point out a role that was added
    // without a text.
    switch (role) {
    case Separator:
        return std::nullopt;
    case Copy:
        return "&Copy";
    case Cut:
        return "Cu&t";
    case Paste:
        return "&Paste";
    case SelectAll:
        return "Select &All";
    case Undo:
        return "Undo";
    case Redo:
        return "Redo";
    case Minimize:
        return "&Minimize";
    case Maximize:
        return "Zoom";
    case Fullscreen:
        return "Toggle Full Screen";
    case Hide:
        // With a blank application name the trailing space goes too: "Hide " keeps positions 0 to
        // 3 and becomes "Hide".
        return trimmed("Hide " + std::string(app_name));
    case HideOthers:
        return "Hide Others";
    case ShowAll:
        return "Show All";
    case CloseWindow:
        return "C&lose Window";
    case Quit:
        return trimmed("Quit " + std::string(app_name));
    case About:
        return trimmed("About " + std::string(app_name));
    case Services:
        return "Services";
    case BringAllToFront:
        return "Bring All to Front";
    }
    return std::nullopt;
}

std::optional<Accelerator> default_role_accelerator(PredefinedRole role) {
    // Every default shortcut includes Command; `extra` adds one more modifier, so Redo is Command
    // and Shift with KeyZ.
    const auto command = [](std::string key, Modifier extra = Modifier::None) {
        return Accelerator{Modifier::Command | extra, std::move(key)};
    };
    switch (role) {
    case Copy:
        return command("KeyC");
    case Cut:
        return command("KeyX");
    case Paste:
        return command("KeyV");
    case SelectAll:
        return command("KeyA");
    case Undo:
        return command("KeyZ");
    case Redo:
        return command("KeyZ", Modifier::Shift);
    case Minimize:
        return command("KeyM");
    case Fullscreen:
        return command("KeyF", Modifier::Control);
    case Hide:
        return command("KeyH");
    case HideOthers:
        return command("KeyH", Modifier::Option);
    case CloseWindow:
        return command("KeyW");
    case Quit:
        return command("KeyQ");
    default:
        return std::nullopt;
    }
}

std::optional<Accelerator> desktop_role_accelerator(PredefinedRole role) {
    switch (role) {
    case Fullscreen:
        return Accelerator{Modifier::None, "F11"};
    case Minimize:
    case Hide:
    case HideOthers:
        return std::nullopt;
    // Copy keeps Command with KeyC, while Maximize still gets nothing because it has no default
    // shortcut either.
    default:
        return default_role_accelerator(role);
    }
}

} // namespace studio::platform
