/*
 * Builds menu entries and supplies the texts, shortcuts and identifiers they start with. Each
 * factory goes through the one private constructor, which settles the identifier, and then fills
 * in the fields its kind needs. A predefined entry takes its shortcut from its role, and its text
 * too unless the caller gives one. Shortcuts are kept in the model's modifiers; desktop_modifiers
 * is the separate step that turns them into this desktop's keys.
 */
#include "shell/menu_item.h"

#include <atomic>

namespace studio::shell {

DesktopModifier desktop_modifiers(Modifier modifiers) {
    auto result = DesktopModifier::None;
    // Two model keys fall on one desktop key, so different shortcuts can become the same: Command
    // with Control (1 | 8 = 9) gives just Ctrl (1), and the Fullscreen shortcut ends up as Ctrl
    // with "f".
    if (has_modifier(modifiers, Modifier::Command) || has_modifier(modifiers, Modifier::Control))
        result = result | DesktopModifier::Ctrl;
    if (has_modifier(modifiers, Modifier::Shift))
        result = result | DesktopModifier::Shift;
    if (has_modifier(modifiers, Modifier::Option))
        result = result | DesktopModifier::Alt;
    return result;
}

// One pass from left to right: "Cu&t" becomes "Cut" and "a&&b" becomes "a&b". In "&&&" the first
// two make one "&" and the last, with nothing after it, is dropped.
std::string strip_mnemonics(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            result += '&';
            // Steps over the second "&" of the pair, which would otherwise be read as the start of
            // another marker.
            ++i;
        }
    }
    return result;
}

std::string next_menu_id() {
    // Relaxed order is enough because callers need only distinct numbers; no other data is
    // published through the counter.
    static std::atomic<std::uint64_t> counter{1};
    return std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
}

namespace {

std::string trimmed(std::string text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    auto first = text.find_first_not_of(space);
    // Text of nothing but spaces has to stop here, since substr throws when it starts at npos.
    if (first == std::string::npos)
        return {};
    auto last = text.find_last_not_of(space);
    // With an empty app name "Hide " has first 0 and last 3, so four characters remain: "Hide".
    return text.substr(first, last - first + 1);
}

} // namespace

// The texts still hold their mnemonic markers; MenuItem::predefined strips them. Among the listed
// roles only Separator has no text.
std::optional<std::string> default_role_text(PredefinedRole role, std::string_view app_name) {
    using enum PredefinedRole;
    switch (role) {
    case Separator:
        return std::nullopt;
    case Copy:
        return "&Copy";
    case Cut:
        return "Cu&t";
    case Paste:
        return "&Paste";
    case SelectAll:
        return "Select &All";
    case Undo:
        return "Undo";
    case Redo:
        return "Redo";
    case Minimize:
        return "&Minimize";
    case Maximize:
        return "Zoom";
    case Fullscreen:
        return "Toggle Full Screen";
    case Hide:
        return trimmed("Hide " + std::string(app_name));
    case HideOthers:
        return "Hide Others";
    case ShowAll:
        return "Show All";
    case CloseWindow:
        return "C&lose Window";
    case Quit:
        return trimmed("Quit " + std::string(app_name));
    case About:
        return trimmed("About " + std::string(app_name));
    case Services:
        return "Services";
    case BringAllToFront:
        return "Bring All to Front";
    }
    return std::nullopt;
}

std::optional<Accelerator> default_role_accelerator(PredefinedRole role) {
    using enum PredefinedRole;
    // Every default shortcut includes Command. Redo, for example, is Command | Shift (1 | 2 = 3)
    // with the key "z", still in lower case.
    const auto command = [](std::string key, Modifier extra = Modifier::None) {
        return Accelerator{Modifier::Command | extra, std::move(key)};
    };
    switch (role) {
    case Copy:
        return command("c");
    case Cut:
        return command("x");
    case Paste:
        return command("v");
    case SelectAll:
        return command("a");
    case Undo:
        return command("z");
    case Redo:
        return command("z", Modifier::Shift);
    case Minimize:
        return command("m");
    case Fullscreen:
        return command("f", Modifier::Control);
    case Hide:
        return command("h");
    case HideOthers:
        return command("h", Modifier::Option);
    case CloseWindow:
        return command("w");
    case Quit:
        return command("q");
    // Separator, Maximize, ShowAll, About, Services and BringAllToFront have no shortcut.
    default:
        return std::nullopt;
    }
}

// The counter moves on only when no identifier is given. An empty string counts as given and is
// kept.
MenuItem::MenuItem(MenuItemKind kind, std::optional<std::string> id, std::string text)
    : m_kind(kind), m_id(id ? std::move(*id) : next_menu_id()), m_text(std::move(text)) {}

std::shared_ptr<MenuItem> MenuItem::submenu(std::string text,
                                            std::vector<std::shared_ptr<MenuItem>> children,
                                            std::optional<std::string> id) {
    // The constructor is private, so std::make_shared could not call it; the factories use new
    // inside a member function instead.
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuItemKind::Submenu, std::move(id), strip_mnemonics(text)));
    // The submenu shares ownership of its children, so they live at least as long as it holds
    // them.
    item->m_children = std::move(children);
    return item;
}

std::shared_ptr<MenuItem> MenuItem::normal(std::string text, std::optional<Accelerator> accelerator,
                                           std::optional<std::string> id) {
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuItemKind::Normal, std::move(id), strip_mnemonics(text)));
    item->m_accelerator = std::move(accelerator);
    return item;
}

std::shared_ptr<MenuItem> MenuItem::check(std::string text, bool checked,
                                          std::optional<Accelerator> accelerator,
                                          std::optional<std::string> id) {
    // Check and icon items keep their text as given, ampersands included.
    std::shared_ptr<MenuItem> item(new MenuItem(MenuItemKind::Check, std::move(id), text));
    item->m_checked = checked;
    item->m_accelerator = std::move(accelerator);
    return item;
}

std::shared_ptr<MenuItem> MenuItem::icon(std::string text, std::optional<Accelerator> accelerator,
                                         std::optional<std::string> id) {
    // The text goes in unstripped here, but a later set_text strips its markers.
    std::shared_ptr<MenuItem> item(new MenuItem(MenuItemKind::Icon, std::move(id), text));
    item->m_accelerator = std::move(accelerator);
    return item;
}

std::shared_ptr<MenuItem> MenuItem::predefined(PredefinedRole role, std::string_view app_name,
                                               std::optional<std::string> text,
                                               std::optional<AboutMetadata> about) {
    // A caller's text wins even when it is empty, and it loses its markers like a default one. A
    // Separator without text ends up with an empty string. The identifier always comes from the
    // counter, since callers cannot pass one.
    auto shown = text ? std::move(text) : default_role_text(role, app_name);
    std::shared_ptr<MenuItem> item(
        new MenuItem(MenuItemKind::Predefined, std::nullopt, strip_mnemonics(shown.value_or(""))));
    item->m_role = role;
    item->m_accelerator = default_role_accelerator(role);
    // Metadata passed with any other role is discarded.
    if (role == PredefinedRole::About)
        item->m_about = std::move(about);
    return item;
}

} // namespace studio::shell
