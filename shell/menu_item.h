#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio::shell {

enum class MenuItemKind { Submenu, Normal, Check, Icon, Predefined };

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

// Modifier keys as the menu model names them. Command is the primary modifier of
// the model's platform; on this desktop it becomes Ctrl (see desktop_modifiers).
enum class Modifier : std::uint8_t {
    None = 0,
    Command = 1,
    Shift = 2,
    Option = 4,
    Control = 8,
};
constexpr Modifier operator|(Modifier a, Modifier b) {
    return static_cast<Modifier>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has_modifier(Modifier set, Modifier one) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}

// A main key plus modifiers. `key` is a single lower-case character or a key name.
struct Accelerator {
    Modifier modifiers = Modifier::None;
    std::string key;
    bool operator==(const Accelerator&) const = default;
};

// The modifier keys of this desktop (X11/GTK).
enum class DesktopModifier : std::uint8_t {
    None = 0,
    Ctrl = 1,
    Shift = 2,
    Alt = 4,
};
constexpr DesktopModifier operator|(DesktopModifier a, DesktopModifier b) {
    return static_cast<DesktopModifier>(static_cast<std::uint8_t>(a) |
                                        static_cast<std::uint8_t>(b));
}

// Command and Control both become Ctrl, Option becomes Alt, Shift stays Shift.
DesktopModifier desktop_modifiers(Modifier modifiers);

// The record an About item carries; every field is optional.
struct AboutMetadata {
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::string> short_version;
    std::optional<std::vector<std::string>> authors;
    std::optional<std::string> comments;
    std::optional<std::string> copyright;
    std::optional<std::string> license;
    std::optional<std::string> website;
    std::optional<std::string> website_label;
    std::optional<std::string> credits;
};

// Removes mnemonic markers: "&&" becomes "&", any other "&" is dropped.
std::string strip_mnemonics(std::string_view text);

// The next identifier of the process-wide counter shared by every menu and item,
// written in decimal. The first value is "1".
std::string next_menu_id();

// Texts and shortcuts of the predefined roles. `app_name` fills the Hide, Quit and
// About texts; the composed text is trimmed.
std::optional<std::string> default_role_text(PredefinedRole role, std::string_view app_name);
std::optional<Accelerator> default_role_accelerator(PredefinedRole role);

// One menu entry. Items are shared: a menu holds them by shared pointer, so one item
// may sit in several menus and a change shows in all of them.
class MenuItem {
  public:
    static std::shared_ptr<MenuItem> submenu(std::string text,
                                             std::vector<std::shared_ptr<MenuItem>> children,
                                             std::optional<std::string> id = std::nullopt);
    static std::shared_ptr<MenuItem> normal(std::string text,
                                            std::optional<Accelerator> accelerator = {},
                                            std::optional<std::string> id = std::nullopt);
    static std::shared_ptr<MenuItem> check(std::string text, bool checked,
                                           std::optional<Accelerator> accelerator = {},
                                           std::optional<std::string> id = std::nullopt);
    static std::shared_ptr<MenuItem> icon(std::string text,
                                          std::optional<Accelerator> accelerator = {},
                                          std::optional<std::string> id = std::nullopt);
    // `text` defaults from the role; About items may carry metadata.
    static std::shared_ptr<MenuItem> predefined(PredefinedRole role, std::string_view app_name,
                                                std::optional<std::string> text = std::nullopt,
                                                std::optional<AboutMetadata> about = {});

    MenuItemKind kind() const { return m_kind; }
    const std::string& id() const { return m_id; }
    const std::string& text() const { return m_text; }
    bool enabled() const { return m_enabled; }
    bool checked() const { return m_checked; }
    const std::optional<Accelerator>& accelerator() const { return m_accelerator; }
    std::optional<PredefinedRole> role() const { return m_role; }
    const std::optional<AboutMetadata>& about() const { return m_about; }
    const std::vector<std::shared_ptr<MenuItem>>& children() const { return m_children; }

    // Later text changes always drop mnemonic markers, whatever the kind.
    void set_text(std::string_view text) { m_text = strip_mnemonics(text); }
    void set_enabled(bool enabled) { m_enabled = enabled; }
    void set_checked(bool checked) { m_checked = checked; }

  private:
    MenuItem(MenuItemKind kind, std::optional<std::string> id, std::string text);

    MenuItemKind m_kind;
    std::string m_id;
    std::string m_text;
    bool m_enabled = true;
    bool m_checked = false;
    std::optional<Accelerator> m_accelerator;
    std::optional<PredefinedRole> m_role;
    std::optional<AboutMetadata> m_about;
    std::vector<std::shared_ptr<MenuItem>> m_children;
};

// A menu: an identifier and its top-level items, in order.
struct Menu {
    std::string id;
    std::vector<std::shared_ptr<MenuItem>> items;
};

} // namespace studio::shell
