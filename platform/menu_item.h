#pragma once

#include "platform/about_metadata.h"
#include "platform/menu_accelerator.h"
#include "platform/menu_icon.h"
#include "platform/menu_kind.h"
#include "platform/menu_node.h"
#include "platform/predefined_role.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio::platform {

// Removes mnemonic markers: "&&" becomes "&", any other "&" is dropped.
std::string strip_mnemonics(std::string_view text);

// What every kind of item is made from.
struct MenuItemFields {
    // None: the next value of the counter.
    std::optional<std::string> id;
    std::string text;
    bool enabled = true;
    // Ignored by submenus.
    std::optional<Accelerator> accelerator;
};

// One menu entry. Items are shared: menus hold them by shared pointer, so one item may sit in
// several menus, and every change is told to whatever shows it.
class MenuItem final : public MenuNode {
  public:
    static std::shared_ptr<MenuItem> submenu(MenuItemFields fields,
                                             std::vector<std::shared_ptr<MenuItem>> children = {});
    static std::shared_ptr<MenuItem> normal(MenuItemFields fields);
    static std::shared_ptr<MenuItem> check(MenuItemFields fields, bool checked);
    static std::shared_ptr<MenuItem> icon(MenuItemFields fields, std::optional<MenuIcon> icon);
    // `text` defaults from the role; About items may carry metadata. The identifier always
    // comes from the counter.
    static std::shared_ptr<MenuItem> predefined(PredefinedRole role, std::string_view app_name,
                                                std::optional<std::string> text = std::nullopt,
                                                std::optional<AboutMetadata> about = {});

    MenuKind kind() const { return m_kind; }
    const std::string& text() const { return m_text; }
    bool enabled() const { return m_enabled; }
    bool checked() const { return m_checked; }
    const std::optional<Accelerator>& accelerator() const { return m_accelerator; }
    std::optional<PredefinedRole> role() const { return m_role; }
    const std::optional<AboutMetadata>& about() const { return m_about; }
    const std::optional<MenuIcon>& icon() const { return m_icon; }

    // Later text changes always drop mnemonic markers, whatever the kind.
    void set_text(std::string_view text);
    void set_enabled(bool enabled);
    void set_checked(bool checked);
    void set_accelerator(std::optional<Accelerator> accelerator);
    void set_icon(std::optional<MenuIcon> icon);

  private:
    MenuItem(MenuKind kind, std::optional<std::string> id, std::string text);

    MenuKind m_kind;
    std::string m_text;
    bool m_enabled = true;
    bool m_checked = false;
    std::optional<Accelerator> m_accelerator;
    std::optional<PredefinedRole> m_role;
    std::optional<AboutMetadata> m_about;
    std::optional<MenuIcon> m_icon;
};

} // namespace studio::platform
