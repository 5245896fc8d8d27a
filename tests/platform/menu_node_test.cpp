#include "platform/menu.h"

#include <gtest/gtest.h>

namespace studio::platform {
namespace {

MenuItemFields titled(std::string text) {
    return {std::nullopt, std::move(text), true, std::nullopt};
}

struct Recorder final : MenuObserver {
    std::vector<MenuChange> changes;
    void menu_changed(MenuChange change) override { changes.push_back(change); }
};

TEST(MenuNode, ObserversHearPropertiesAtOnceAndBatchedChildrenOnce) {
    auto submenu = MenuItem::submenu(titled("s"));
    Recorder recorder;
    submenu->add_observer(recorder);
    submenu->set_text("&t");
    {
        MenuNode::ChangeBatch batch(*submenu);
        submenu->append(MenuItem::normal(titled("a")));
        submenu->insert(0, MenuItem::normal(titled("b")));
        EXPECT_EQ(recorder.changes, std::vector<MenuChange>{MenuChange::Properties});
    }
    EXPECT_EQ(recorder.changes,
              (std::vector<MenuChange>{MenuChange::Properties, MenuChange::Children}));
    EXPECT_EQ(submenu->children()[0]->text(), "b");
    submenu->remove_observer(recorder);
    submenu->set_enabled(false);
    EXPECT_EQ(recorder.changes.size(), 2u);
}

TEST(MenuNode, OneItemInSeveralMenusIsTheSameObject) {
    auto shared = MenuItem::check(titled("c"), false);
    auto first = Menu::create(std::nullopt, {shared});
    auto second = MenuItem::submenu(titled("s"), {shared});
    Recorder recorder;
    shared->add_observer(recorder);
    first->children()[0]->set_checked(true);
    EXPECT_TRUE(second->children()[0]->checked());
    EXPECT_EQ(recorder.changes.size(), 1u);
    EXPECT_TRUE(first->remove(*shared));
    EXPECT_FALSE(first->remove(*shared));
    EXPECT_EQ(second->children().size(), 1u);
    shared->remove_observer(recorder);
}

TEST(MenuNode, NoSubmenuHoldsItselfAtAnyDepth) {
    auto inner = MenuItem::submenu(titled("inner"));
    auto middle = MenuItem::submenu(titled("middle"), {inner, inner});
    auto outer = MenuItem::submenu(titled("outer"), {middle});
    EXPECT_FALSE(inner->can_hold(*outer));
    EXPECT_FALSE(inner->can_hold(*inner));
    EXPECT_FALSE(middle->can_hold(*outer));
    EXPECT_TRUE(outer->can_hold(*inner));
    EXPECT_TRUE(Menu::create()->can_hold(*outer));
}

} // namespace
} // namespace studio::platform
