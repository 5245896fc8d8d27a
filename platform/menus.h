#pragma once

#include "platform/menu.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace studio::platform {

// A point in a window's content area, in logical pixels, y downward from its top.
struct LogicalPoint {
    double x = 0;
    double y = 0;
};

// The desktop's menus as the menu family reaches them: the application menu shown in every
// window's menu bar, each window's own menu, the Windows and Help roles, and pop-ups. The menu
// objects themselves are the shared model; this only decides where they are shown.
class Menus {
  public:
    virtual ~Menus() = default;

    // The name the desktop gives the running application (the Hide, Quit and About texts).
    virtual std::string application_name() const = 0;
    // A new default application menu, not installed.
    virtual std::shared_ptr<Menu> create_default() = 0;

    // Shows `menu` in every window's menu bar at once and answers the menu it replaced (none
    // before the first menu is installed).
    virtual std::shared_ptr<Menu> set_app_menu(std::shared_ptr<Menu> menu) = 0;
    // Records `menu` as the window's own menu and answers its previous one; no value when no
    // window has the label.
    virtual std::optional<std::shared_ptr<Menu>> set_window_menu(std::string_view label,
                                                                 std::shared_ptr<Menu> menu) = 0;
    // The submenus that take the desktop's Windows and Help roles.
    virtual void set_windows_menu(std::shared_ptr<MenuItem> submenu) = 0;
    virtual void set_help_menu(std::shared_ptr<MenuItem> submenu) = 0;

    // Shows the children of `items` as a pop-up over the window's content, at `at` or else at
    // the pointer. `closed` runs once, after the pop-up has closed and a chosen item has been
    // activated. False (and `closed` never runs) when no window has the label.
    virtual bool popup(std::string_view label, std::shared_ptr<MenuNode> items,
                       std::optional<LogicalPoint> at, std::function<void()> closed) = 0;
};

} // namespace studio::platform
