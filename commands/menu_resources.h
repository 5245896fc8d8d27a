#pragma once

#include "commands/menu_descriptions.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/resource_table.h"

#include <memory>

namespace studio::commands {

// A page's reference to a menu. Each reference is its own resource, so one menu may be held
// under several ids and closing one id drops only that reference.
class MenuResource final : public platform::Resource {
  public:
    explicit MenuResource(std::shared_ptr<platform::Menu> menu) : menu(std::move(menu)) {}
    const std::shared_ptr<platform::Menu> menu;
};

// A page's reference to an item, of whatever kind; an item is found only under its own kind.
class MenuItemResource final : public platform::Resource {
  public:
    explicit MenuItemResource(std::shared_ptr<platform::MenuItem> item) : item(std::move(item)) {}
    const std::shared_ptr<platform::MenuItem> item;
};

Result<platform::ResourceId> add_menu(platform::ResourceTable::Edit& table,
                                      std::shared_ptr<platform::Menu> menu);
Result<platform::ResourceId> add_item(platform::ResourceTable::Edit& table,
                                      std::shared_ptr<platform::MenuItem> item);

// Null when the id is absent or names something else, an item of another kind included.
std::shared_ptr<platform::Menu> find_menu(const platform::ResourceTable::Edit& table,
                                          platform::ResourceId id);
std::shared_ptr<platform::MenuItem> find_item(const platform::ResourceTable::Edit& table,
                                              platform::ResourceId id, platform::MenuKind kind);

} // namespace studio::commands
