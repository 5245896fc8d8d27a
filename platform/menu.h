#pragma once

#include "platform/menu_item.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace studio::platform {

// A menu: a top-level list of items, shown as a menu bar or a pop-up. Not itself an item, so
// no menu or submenu can hold it.
class Menu final : public MenuNode {
  public:
    static std::shared_ptr<Menu> create(std::optional<std::string> id = std::nullopt,
                                        std::vector<std::shared_ptr<MenuItem>> items = {}) {
        std::shared_ptr<Menu> menu(new Menu(std::move(id)));
        for (auto& item : items)
            menu->append(std::move(item));
        return menu;
    }

  private:
    explicit Menu(std::optional<std::string> id) : MenuNode(std::move(id), NestingLevel::None) {}
};

} // namespace studio::platform
