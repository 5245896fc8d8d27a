/*
 * Wraps menus and items as resources in a table and turns their ids back into the shared objects,
 * all within an edit the caller already holds.
 */
#include "commands/menu_resources.h"

namespace studio::commands {

Result<platform::ResourceId> add_menu(platform::ResourceTable::Edit& table,
                                      std::shared_ptr<platform::Menu> menu) {
    return table.add(std::make_shared<MenuResource>(std::move(menu)));
}

Result<platform::ResourceId> add_item(platform::ResourceTable::Edit& table,
                                      std::shared_ptr<platform::MenuItem> item) {
    return table.add(std::make_shared<MenuItemResource>(std::move(item)));
}

std::shared_ptr<platform::Menu> find_menu(const platform::ResourceTable::Edit& table,
                                          platform::ResourceId id) {
    auto resource = table.get<MenuResource>(id);
    return resource ? resource->menu : nullptr;
}

// The stored item must not be null: its kind is read as soon as the id matches, whereas find_menu
// merely hands back whatever pointer was stored.
std::shared_ptr<platform::MenuItem> find_item(const platform::ResourceTable::Edit& table,
                                              platform::ResourceId id, platform::MenuKind kind) {
    auto resource = table.get<MenuItemResource>(id);
    return resource && resource->item->kind() == kind ? resource->item : nullptr;
}

} // namespace studio::commands
