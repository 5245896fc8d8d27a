#pragma once

#include "platform/menu.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace studio::platform {

// Identifiers that make a top-level submenu the desktop's Windows or Help menu.
inline constexpr std::string_view window_menu_id = "__shell_window_menu__";
inline constexpr std::string_view help_menu_id = "__shell_help_menu__";

// What the default menu needs to know about the program.
struct DefaultMenuSource {
    std::string package_name;
    std::string package_version;
    // The name the desktop reports for the running application (Hide, Quit, About).
    std::string app_name;
    std::optional<std::string> copyright;
    std::optional<std::string> publisher;
};

// Builds a fresh default application menu. Every call creates new items with new
// identifiers, taken from the counter in a fixed order.
std::shared_ptr<Menu> build_default_menu(const DefaultMenuSource& source);

} // namespace studio::platform
