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

// The role's name as pages write it ("SelectAll"), and back; nothing for an unknown name.
std::string_view role_name(PredefinedRole role);
std::optional<PredefinedRole> role_from_name(std::string_view name);

// Texts and shortcuts of the predefined roles. `app_name` fills the Hide, Quit and About texts;
// the composed text is trimmed.
std::optional<std::string> default_role_text(PredefinedRole role, std::string_view app_name);
std::optional<Accelerator> default_role_accelerator(PredefinedRole role);

} // namespace studio::platform
