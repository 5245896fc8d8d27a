/*
 * Stores menus and items in the resource table and looks them up again, translating between the
 * kinds pages name and the kinds the item model uses. An item's kind is known only at run time
 * while the table finds resources by class, so add_item and find_item switch over the kind to
 * reach the matching template instance. Callers pass in a table they have already locked, so
 * several calls can share one lock.
 */
#include "commands/menu_resources.h"

namespace studio::commands {

namespace {

using platform::MenuItemKind;

// Hands out shared ownership of the item itself, so the item stays alive for the caller even if
// its id is closed afterwards.
template <MenuItemKind Kind>
std::shared_ptr<platform::MenuItem> find(const platform::ResourceTable::Locked& table,
                                         platform::ResourceId id) {
    auto resource = table.get<MenuItemResource<Kind>>(id);
    return resource ? resource->item : nullptr;
}

template <MenuItemKind Kind>
Result<platform::ResourceId> add(platform::ResourceTable::Locked& table,
                                 std::shared_ptr<platform::MenuItem> item) {
    return table.add(std::make_shared<MenuItemResource<Kind>>(std::move(item)));
}

} // namespace

std::optional<MenuItemKind> item_kind(MenuKind kind) {
    switch (kind) {
    case MenuKind::Menu:
        return std::nullopt;
    case MenuKind::MenuItem:
        return MenuItemKind::Normal;
    case MenuKind::Predefined:
        return MenuItemKind::Predefined;
    case MenuKind::Submenu:
        return MenuItemKind::Submenu;
    case MenuKind::Check:
        return MenuItemKind::Check;
    case MenuKind::Icon:
        return MenuItemKind::Icon;
    }
    // A value that matches no case gets the same answer as Menu.
    return std::nullopt;
}

MenuKind kind_of(const platform::MenuItem& item) {
    switch (item.kind()) {
    case MenuItemKind::Normal:
        return MenuKind::MenuItem;
    case MenuItemKind::Predefined:
        return MenuKind::Predefined;
    case MenuItemKind::Submenu:
        return MenuKind::Submenu;
    case MenuItemKind::Check:
        return MenuKind::Check;
    case MenuItemKind::Icon:
        return MenuKind::Icon;
    }
    // The return type has no empty state, so an unmatched kind is reported as a plain item, where
    // item_kind would return none.
    return MenuKind::MenuItem;
}

Result<platform::ResourceId> add_menu(platform::ResourceTable::Locked& table,
                                      std::shared_ptr<platform::Menu> menu) {
    return table.add(std::make_shared<MenuResource>(std::move(menu)));
}

Result<platform::ResourceId> add_item(platform::ResourceTable::Locked& table,
                                      std::shared_ptr<platform::MenuItem> item) {
    // The kind is read before a case moves `item` away; `item` must not be null.
    switch (item->kind()) {
    case MenuItemKind::Normal:
        return add<MenuItemKind::Normal>(table, std::move(item));
    case MenuItemKind::Predefined:
        return add<MenuItemKind::Predefined>(table, std::move(item));
    case MenuItemKind::Submenu:
        return add<MenuItemKind::Submenu>(table, std::move(item));
    case MenuItemKind::Check:
        return add<MenuItemKind::Check>(table, std::move(item));
    case MenuItemKind::Icon:
        return add<MenuItemKind::Icon>(table, std::move(item));
    }
    return Error{"unexpected menu item kind"};
}

std::shared_ptr<platform::Menu> find_menu(const platform::ResourceTable::Locked& table,
                                          platform::ResourceId id) {
    auto resource = table.get<MenuResource>(id);
    return resource ? resource->menu : nullptr;
}

// `kind` must be the one the item was added under: an item that add_item stored as Check is found
// with Check, while Normal asks the table for another class and yields null.
std::shared_ptr<platform::MenuItem> find_item(const platform::ResourceTable::Locked& table,
                                              platform::ResourceId id, MenuItemKind kind) {
    switch (kind) {
    case MenuItemKind::Normal:
        return find<MenuItemKind::Normal>(table, id);
    case MenuItemKind::Predefined:
        return find<MenuItemKind::Predefined>(table, id);
    case MenuItemKind::Submenu:
        return find<MenuItemKind::Submenu>(table, id);
    case MenuItemKind::Check:
        return find<MenuItemKind::Check>(table, id);
    case MenuItemKind::Icon:
        return find<MenuItemKind::Icon>(table, id);
    }
    return nullptr;
}

} // namespace studio::commands
