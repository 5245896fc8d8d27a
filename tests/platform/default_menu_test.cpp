#include "platform/default_menu.h"

#include <gtest/gtest.h>

namespace studio::platform {
namespace {

DefaultMenuSource source() {
    // The values are matched to the fields by position, so their order must follow the struct. No
    // publisher is given; the About test sets one itself.
    return {"tolvenique-studio", "1.0.3", "tolvenique-studio", {}, {}};
}

std::vector<std::string> texts(const std::shared_ptr<MenuItem>& submenu) {
    std::vector<std::string> result;
    for (const auto& child : submenu->children())
        result.push_back(child->role() == PredefinedRole::Separator ? "-" : child->text());
    return result;
}

TEST(DefaultMenu, SubmenusAndItemsInOrder) {
    const auto menu = build_default_menu(source());
    ASSERT_EQ(menu->children().size(), 6u);
    const std::vector<std::string> titles = {
        "tolvenique-studio", "File", "Edit", "View", "Window", "Help"};
    for (std::size_t i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(menu->children()[i]->text(), titles[i]);
        EXPECT_EQ(menu->children()[i]->kind(), MenuKind::Submenu);
        EXPECT_TRUE(menu->children()[i]->enabled());
    }
    using Texts = std::vector<std::string>;
    EXPECT_EQ(texts(menu->children()[0]),
              (Texts{"About tolvenique-studio", "-", "Services", "-", "Hide tolvenique-studio",
                     "Hide Others", "-", "Quit tolvenique-studio"}));
    EXPECT_EQ(texts(menu->children()[1]), (Texts{"Close Window"}));
    EXPECT_EQ(texts(menu->children()[2]),
              (Texts{"Undo", "Redo", "-", "Cut", "Copy", "Paste", "Select All"}));
    EXPECT_EQ(texts(menu->children()[3]), (Texts{"Toggle Full Screen"}));
    EXPECT_EQ(texts(menu->children()[4]), (Texts{"Minimize", "Zoom", "-", "Close Window"}));
    EXPECT_TRUE(menu->children()[5]->children().empty());
    EXPECT_EQ(menu->children()[4]->id(), window_menu_id);
    EXPECT_EQ(menu->children()[5]->id(), help_menu_id);
}

TEST(DefaultMenu, IdentifiersFollowTheCreationOrder) {
    const auto menu = build_default_menu(source());
    const auto number = [](const std::shared_ptr<MenuItem>& item) {
        // std::stoull throws when the text does not begin with a number, which would fail the
        // test.
        return std::stoull(item->id());
    };
    const auto& window = menu->children()[4];
    const auto& app = menu->children()[0];
    const auto first = number(window->children()[0]);
    // The Window submenu's four items, then the Window and Help submenus (which carry
    // fixed identifiers), then the application submenu's eight items.
    EXPECT_EQ(number(window->children()[3]), first + 3);
    // Children are numbered before their submenu, and separators use up numbers too. The
    // application items take 4 to 11 and their submenu 12; File takes 13 and 14; the seven Edit
    // items take 15 to 21 and Edit 22; View takes 23 and 24; the menu itself comes last with 25.
    // Creating anything in a different order shifts these offsets.
    EXPECT_EQ(number(app->children()[0]), first + 4);
    EXPECT_EQ(number(app->children()[7]), first + 11);
    EXPECT_EQ(number(app), first + 12);
    EXPECT_EQ(number(menu->children()[1]->children()[0]), first + 13);
    EXPECT_EQ(number(menu->children()[1]), first + 14);
    EXPECT_EQ(number(menu->children()[2]), first + 22);
    EXPECT_EQ(number(menu->children()[3]), first + 24);
    EXPECT_EQ(std::stoull(menu->id()), first + 25);
}

TEST(DefaultMenu, AboutCarriesNameAndVersionAndOptionalPublisher) {
    auto with_publisher = source();
    with_publisher.publisher = "Tolvenique";
    // Copying the shared pointer keeps the item alive after the temporary menu is gone.
    const auto about = build_default_menu(with_publisher)->children()[0]->children()[0];
    ASSERT_EQ(about->role(), PredefinedRole::About);
    ASSERT_TRUE(about->about());
    EXPECT_EQ(about->about()->name, "tolvenique-studio");
    EXPECT_EQ(about->about()->version, "1.0.3");
    EXPECT_FALSE(about->about()->copyright);
    // The publisher becomes the single author; without one, the list is absent rather than empty.
    EXPECT_EQ(about->about()->authors, std::vector<std::string>{"Tolvenique"});
    EXPECT_FALSE(build_default_menu(source())->children()[0]->children()[0]->about()->authors);
}

TEST(DefaultMenu, EveryCallMakesNewItems) {
    const auto first = build_default_menu(source());
    const auto second = build_default_menu(source());
    // The numbering goes on from one menu to the next. Window and Help would not do for this
    // check, as their identifiers are the same in both menus.
    EXPECT_NE(first->id(), second->id());
    EXPECT_NE(first->children()[0]->id(), second->children()[0]->id());
}

} // namespace
} // namespace studio::platform
