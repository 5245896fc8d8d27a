/*
 * Exercises the tree that menus and submenus form: who hears of a change, what may hold what, and
 * how deep it may get. Items are shared objects, so one item can stand in several menus, and its
 * depth is then taken from the deepest of them. The depth tests build towers of submenus with
 * chain() and check can_hold_within_depth_limit together with height(), which has to rise and fall
 * as parts are attached and removed. The last test checks that a very deep tower can be released.
 */
#include "platform/menu.h"

#include <gtest/gtest.h>

namespace studio::platform {
namespace {

MenuItemFields titled(std::string text) {
    return {std::nullopt, std::move(text), true, std::nullopt};
}

// Registered by reference, so a test takes it off the item again before the recorder goes out of
// scope.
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
        // While the batch lives, changes to the children are held back; its end reports the append
        // and the insert as one Children entry.
        MenuNode::ChangeBatch batch(*submenu);
        submenu->append(MenuItem::normal(titled("a")));
        submenu->insert(0, MenuItem::normal(titled("b")));
        EXPECT_EQ(recorder.changes, std::vector<MenuChange>{MenuChange::Properties});
    }
    EXPECT_EQ(recorder.changes,
              (std::vector<MenuChange>{MenuChange::Properties, MenuChange::Children}));
    EXPECT_EQ(submenu->children()[0]->text(), "b");
    submenu->remove_observer(recorder);
    // The recorder is off the item by now, so the count stays at 2.
    submenu->set_enabled(false);
    EXPECT_EQ(recorder.changes.size(), 2u);
}

TEST(MenuNode, OneItemInSeveralMenusIsTheSameObject) {
    auto shared = MenuItem::check(titled("c"), false);
    auto first = Menu::create(std::nullopt, {shared});
    auto second = MenuItem::submenu(titled("s"), {shared});
    Recorder recorder;
    shared->add_observer(recorder);
    // Changed through the first menu and read through the second. The observer sits on the item
    // itself, so it hears this once although two parents hold it.
    first->children()[0]->set_checked(true);
    EXPECT_TRUE(second->children()[0]->checked());
    EXPECT_EQ(recorder.changes.size(), 1u);
    EXPECT_TRUE(first->remove(*shared));
    // Already gone from this menu, hence false; the submenu's hold on the item is not affected.
    EXPECT_FALSE(first->remove(*shared));
    EXPECT_EQ(second->children().size(), 1u);
    shared->remove_observer(recorder);
}

TEST(MenuNode, NoSubmenuHoldsItselfAtAnyDepth) {
    auto inner = MenuItem::submenu(titled("inner"));
    // Holding inner twice is allowed. What is refused is a loop: outer reaches inner through
    // middle, so inner may hold neither outer nor itself.
    auto middle = MenuItem::submenu(titled("middle"), {inner, inner});
    auto outer = MenuItem::submenu(titled("outer"), {middle});
    EXPECT_FALSE(inner->can_hold(*outer));
    EXPECT_FALSE(inner->can_hold(*inner));
    EXPECT_FALSE(middle->can_hold(*outer));
    EXPECT_TRUE(outer->can_hold(*inner));
    EXPECT_TRUE(Menu::create()->can_hold(*outer));
}

// `levels` submenus, each holding the next; the first and the last.
struct Chain {
    std::shared_ptr<MenuItem> top;
    std::shared_ptr<MenuItem> bottom;
};
// Built from the bottom up: chain(3) wraps the bottom twice. chain(0) still gives one submenu, the
// same as chain(1), so callers deal with 0 themselves.
Chain chain(std::size_t levels) {
    auto bottom = MenuItem::submenu(titled("bottom"));
    auto top = bottom;
    for (std::size_t level = 1; level < levels; ++level)
        top = MenuItem::submenu(titled("level"), {top});
    return {top, bottom};
}

TEST(MenuNode, ChainsOfSubmenusDeeperThanTheLimitCannotBeMade) {
    struct Case {
        // Submenus above the node that takes the item (0: the menu itself), and in the item.
        std::size_t above;
        std::size_t below;
        bool allowed;
    };
    // The two numbers add up: a sum of 32 is allowed, as in 16 and 16, and 33 is refused wherever
    // the split lies.
    const Case cases[] = {
        {0, 0, true},   {0, 32, true},   {0, 33, false}, {1, 31, true},  {1, 32, false},
        {16, 16, true}, {16, 17, false}, {32, 0, true},  {32, 1, false},
    };
    for (const auto& [above, below, allowed] : cases) {
        SCOPED_TRACE("above " + std::to_string(above) + ", below " + std::to_string(below));
        auto menu = Menu::create();
        std::shared_ptr<MenuNode> target = menu;
        if (above > 0) {
            auto upper = chain(above);
            menu->append(upper.top);
            target = upper.bottom;
        }
        // A plain item adds nothing to the height, which is why 32 above and 0 below still fits.
        auto item = below > 0 ? chain(below).top : MenuItem::normal(titled("leaf"));
        EXPECT_EQ(target->can_hold_within_depth_limit(*item), allowed);
        // Asking whether an item fits must not change the tree.
        EXPECT_EQ(menu->height(), above);
        if (allowed) {
            target->append(item);
            EXPECT_EQ(menu->height(), above + below);
        }
    }
}

TEST(MenuNode, AnItemHeldInSeveralPlacesIsAsDeepAsItsDeepestPlace) {
    auto shallow = Menu::create();
    auto deep = Menu::create();
    auto shared = MenuItem::submenu(titled("shared"));
    shallow->append(shared);
    auto upper = chain(20);
    deep->append(upper.top);
    upper.bottom->append(shared);
    EXPECT_EQ(deep->height(), 21u);
    // In the deep menu shared is level 21, so 11 more levels reach 32 and 12 would make 33. The
    // shallow menu alone would have room for both.
    EXPECT_TRUE(shared->can_hold_within_depth_limit(*chain(11).top));
    EXPECT_FALSE(shared->can_hold_within_depth_limit(*chain(12).top));

    // Once the deep place lets go of it, only the shallow one counts, and the heights above
    // fall back.
    EXPECT_TRUE(upper.bottom->remove(*shared));
    EXPECT_EQ(deep->height(), 20u);
    EXPECT_TRUE(shared->can_hold_within_depth_limit(*chain(31).top));
    shared->append(chain(31).top);
    EXPECT_EQ(shallow->height(), 32u);
    // The removed tower comes back whole with its 31 levels, and the menu above keeps only shared.
    EXPECT_EQ(shared->remove_at(0)->height(), 31u);
    EXPECT_EQ(shallow->height(), 1u);
}

TEST(MenuNode, AChainFarDeeperThanTheStackAllowsIsReleased) {
    // Built below the commands, which refuse such chains: the model itself must still release
    // it without recursing once per level.
    auto deep = chain(200'000);
    // The height stops counting one past the limit, enough to tell that a tower is too deep.
    EXPECT_EQ(deep.top->height(), menu_depth_limit + 1);
    // An item that something else still holds keeps its children when the chain above goes.
    auto kept = MenuItem::submenu(titled("kept"), {MenuItem::normal(titled("leaf"))});
    deep.bottom->append(kept);
    // Drops both ends at once; bottom is a holder of its own and would otherwise keep the last
    // submenu alive.
    deep = {};
    ASSERT_EQ(kept->children().size(), 1u);
    EXPECT_TRUE(Menu::create()->can_hold_within_depth_limit(*kept));
}

} // namespace
} // namespace studio::platform
