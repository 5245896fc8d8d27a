#pragma once

#include "platform/menu_accelerator.h"

#include <optional>
#include <string>
#include <string_view>

namespace studio::platform {

enum class PredefinedRole {
    Separator,
    Copy,
    Cut,
    Paste,
    SelectAll,
    Undo,
    Redo,
    Minimize,
    Maximize,
    Fullscreen,
    Hide,
    HideOthers,
    ShowAll,
    CloseWindow,
    Quit,
    About,
    Services,
    BringAllToFront,
};

// The role a page names as it writes it ("SelectAll"); nothing for an unknown name.
std::optional<PredefinedRole> role_from_name(std::string_view name);

// Texts and shortcuts of the predefined roles. `app_name` fills the Hide, Quit and About texts;
// the composed text is trimmed.
std::optional<std::string> default_role_text(PredefinedRole role, std::string_view app_name);
std::optional<Accelerator> default_role_accelerator(PredefinedRole role);

// The shortcut this desktop binds for the role. It is the role's own shortcut where the
// desktop has the same one (the editing roles, Close Window, Quit), the desktop's where it has
// another (Fullscreen: F11), and none where it has none (Minimize, Hide, Hide Others), so that
// no key a page commonly uses (Ctrl+F, Ctrl+H, Ctrl+M) is taken by the menu. Pages still see
// the role's own shortcut in the menu model.
std::optional<Accelerator> desktop_role_accelerator(PredefinedRole role);

} // namespace studio::platform
