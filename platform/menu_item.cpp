/*
 * Makes menu entries and keeps their state. A static factory runs the private constructor, which
 * has MenuNode settle the identifier and nesting level, then fills the remaining fields directly,
 * since nobody can observe an item that has not been returned yet. Later changes go through the
 * setters, which store first and notify second, so an observer that reads the item back sees the
 * new value.
 */
#include "platform/menu_item.h"

namespace studio::platform {

// One pass from the left, so a pair is taken before a single marker: "&&&x" yields "&" from the
// first two, drops the third and ends as "&x". A lone "&" at the end is dropped too.
std::string strip_mnemonics(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            result += '&';
            ++i;
        }
    }
    return result;
}

MenuItem::MenuItem(MenuKind kind, std::optional<std::string> id, std::string text)
    : MenuNode(std::move(id),
               kind == MenuKind::Submenu ? NestingLevel::Own : NestingLevel::None),
      m_kind(kind), m_text(std::move(text)) {}

std::shared_ptr<MenuItem> MenuItem::submenu(MenuItemFields fields,
                                            std::vector<std::shared_ptr<MenuItem>> children) {
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuKind::Submenu, std::move(fields.id), strip_mnemonics(fields.text)));
    item->m_enabled = fields.enabled;
    // No can_hold check is needed: nothing can already hold a node made just above.
    for (auto& child : children)
        item->append(std::move(child));
    return item;
}

std::shared_ptr<MenuItem> MenuItem::normal(MenuItemFields fields) {
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuKind::MenuItem, std::move(fields.id), strip_mnemonics(fields.text)));
    item->m_enabled = fields.enabled;
    item->m_accelerator = std::move(fields.accelerator);
    return item;
}

std::shared_ptr<MenuItem> MenuItem::check(MenuItemFields fields, bool checked) {
    // Check and icon items keep their text as given, ampersands included.
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuKind::Check, std::move(fields.id), std::move(fields.text)));
    item->m_enabled = fields.enabled;
    item->m_checked = checked;
    item->m_accelerator = std::move(fields.accelerator);
    return item;
}

std::shared_ptr<MenuItem> MenuItem::icon(MenuItemFields fields, std::optional<MenuIcon> icon) {
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuKind::Icon, std::move(fields.id), std::move(fields.text)));
    item->m_enabled = fields.enabled;
    item->m_accelerator = std::move(fields.accelerator);
    item->m_icon = std::move(icon);
    return item;
}

std::shared_ptr<MenuItem> MenuItem::predefined(PredefinedRole role, std::string_view app_name,
                                               std::optional<std::string> text,
                                               std::optional<AboutMetadata> about) {
    // A separator has no text to replace.
    auto shown = text && role != PredefinedRole::Separator ? std::move(text)
                                                           : default_role_text(role, app_name);
    // No identifier is passed, so MenuNode draws one from the counter; a role without a default
    // text gets an empty one.
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuKind::Predefined, std::nullopt, strip_mnemonics(shown.value_or(""))));
    item->m_role = role;
    item->m_accelerator = default_role_accelerator(role);
    if (role == PredefinedRole::About)
        item->m_about = std::move(about);
    return item;
}

void MenuItem::set_text(std::string_view text) {
    // The stripped copy is complete before m_text is replaced, so the argument may view this
    // item's own text.
    m_text = strip_mnemonics(text);
    notify(MenuChange::Properties);
}

// Observers are told even when the value is unchanged, and an open ChangeBatch does not delay
// this, since it holds back only Children changes.
void MenuItem::set_enabled(bool enabled) {
    m_enabled = enabled;
    notify(MenuChange::Properties);
}

void MenuItem::set_checked(bool checked) {
    m_checked = checked;
    notify(MenuChange::Properties);
}

void MenuItem::set_accelerator(std::optional<Accelerator> accelerator) {
    m_accelerator = std::move(accelerator);
    notify(MenuChange::Properties);
}

void MenuItem::set_icon(std::optional<MenuIcon> icon) {
    m_icon = std::move(icon);
    notify(MenuChange::Properties);
}

} // namespace studio::platform
