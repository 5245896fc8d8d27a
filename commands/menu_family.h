#pragma once

#include "bridge/command_family.h"
#include "commands/menu_handlers.h"

#include <memory>

namespace studio::commands {

// The menu family: pages build menus and items as resources of their web view, change them,
// install a menu as the application menu, show pop-ups, and hear their items through the
// channels registered in `handlers`.
std::unique_ptr<bridge::CommandFamily> make_menu_family(std::shared_ptr<MenuHandlers> handlers);

} // namespace studio::commands
