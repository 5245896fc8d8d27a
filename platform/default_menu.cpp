/*
 * Builds the default menu bar from the bottom up: items first, then the submenus that hold them,
 * then the menu. The Window and Help submenus are created first but shown last, because creation
 * order sets the identifiers while the final list sets the order on screen. Adding or moving a
 * creation therefore shifts the identifiers of the items made after it.
 */
#include "platform/default_menu.h"

namespace studio::platform {

namespace {

// Makes an enabled submenu. Only Window and Help pass an identifier of their own, by which the
// desktop recognises them.
std::shared_ptr<MenuItem> submenu(std::string text, std::vector<std::shared_ptr<MenuItem>> items,
                                  std::optional<std::string> id = std::nullopt) {
    return MenuItem::submenu({std::move(id), std::move(text), true, std::nullopt},
                             std::move(items));
}

} // namespace

std::shared_ptr<Menu> build_default_menu(const DefaultMenuSource& source) {
    using enum PredefinedRole;
    const auto item = [&](PredefinedRole role) {
        return MenuItem::predefined(role, source.app_name);
    };

    // The order of creation fixes which counter value each item gets.
    auto minimize = item(Minimize);
    auto maximize = item(Maximize);
    auto window_separator = item(Separator);
    auto window_close = item(CloseWindow);
    auto window_menu = submenu("Window", {minimize, maximize, window_separator, window_close},
                               std::string(window_menu_id));
    // Help has no items, but its identifier still marks it as the desktop's Help menu.
    auto help_menu = submenu("Help", {}, std::string(help_menu_id));

    AboutMetadata about;
    about.name = source.package_name;
    about.version = source.package_version;
    about.copyright = source.copyright;
    // Without a publisher the authors stay unset rather than becoming an empty list.
    if (source.publisher)
        about.authors = std::vector<std::string>{*source.publisher};
    auto about_item = MenuItem::predefined(About, source.app_name, std::nullopt, about);
    auto separator_1 = item(Separator);
    auto services = item(Services);
    auto separator_2 = item(Separator);
    auto hide = item(Hide);
    auto hide_others = item(HideOthers);
    auto separator_3 = item(Separator);
    auto quit = item(Quit);
    // The submenu is titled with the package name, while its predefined items receive the
    // application name.
    auto app_menu = submenu(source.package_name, {about_item, separator_1, services, separator_2,
                                                  hide, hide_others, separator_3, quit});

    // A separate item from the Window menu's close item, with an identifier of its own.
    auto file_close = item(CloseWindow);
    auto file_menu = submenu("File", {file_close});

    auto undo = item(Undo);
    auto redo = item(Redo);
    auto edit_separator = item(Separator);
    auto cut = item(Cut);
    auto copy = item(Copy);
    auto paste = item(Paste);
    auto select_all = item(SelectAll);
    auto edit_menu = submenu("Edit", {undo, redo, edit_separator, cut, copy, paste, select_all});

    auto fullscreen = item(Fullscreen);
    auto view_menu = submenu("View", {fullscreen});

    return Menu::create(std::nullopt,
                        {app_menu, file_menu, edit_menu, view_menu, window_menu, help_menu});
}

} // namespace studio::platform
