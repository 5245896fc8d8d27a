#pragma once

#include "bridge/command_family.h"

#include <memory>

namespace studio::commands {

// The menu family: pages build menus and items as resources of their web view, change them,
// install a menu as the application menu, show pop-ups, and hear their items through channels
// the family keeps: its event hook hands a menu event to the item's channel. The channels of a
// document go when `web_views` reports it gone.
std::unique_ptr<bridge::CommandFamily> make_menu_family(platform::WebViews& web_views);

} // namespace studio::commands
