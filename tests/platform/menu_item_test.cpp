#include "platform/menu_item.h"

#include <gtest/gtest.h>

namespace studio::platform {
namespace {

// Without an id the item draws one from the counter; tests that care about the id pass their own.
MenuItemFields titled(std::string text, std::optional<std::string> id = std::nullopt) {
    return {std::move(id), std::move(text), true, std::nullopt};
}

TEST(StripMnemonics, DoubledAmpersandsStayOnceAndSingleOnesGo) {
    // Pairs are taken from the left: in "a&&&b" the first two ampersands become one and the third,
    // now single, goes, which leaves "a&b".
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"C&lose Window", "Close Window"},
        {"Fish && Chips", "Fish & Chips"},
        {"&&&", "&"},
        {"&", ""},
        {"a&&&b", "a&b"},
        {"no markers", "no markers"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip_mnemonics(c.text), c.shown) << c.text;
}

TEST(MenuItem, CheckAndIconItemsKeepTheirTextUntilItChanges) {
    // The same text goes through three kinds. Only the normal item strips it on creation; the
    // check item strips once set_text is called, so "&Later" becomes "Later".
    auto normal = MenuItem::normal(titled("Save && &Quit"));
    auto check = MenuItem::check(titled("Save && &Quit"), true);
    auto icon = MenuItem::icon(titled("Save && &Quit"), std::nullopt);
    EXPECT_EQ(normal->text(), "Save & Quit");
    EXPECT_EQ(check->text(), "Save && &Quit");
    EXPECT_EQ(icon->text(), "Save && &Quit");
    check->set_text("&Later");
    EXPECT_EQ(check->text(), "Later");
}

TEST(MenuItem, IdentifiersComeFromOneIncreasingCounterUnlessGiven) {
    auto first = MenuItem::normal(titled("a"));
    auto second = MenuItem::check(titled("b"), false);
    auto third = MenuItem::predefined(PredefinedRole::Copy, "app");
    // The ids are decimal text, so they can be compared as numbers. No other item may be made
    // between these three, or the differences of 1 and 2 no longer hold.
    EXPECT_EQ(std::stoull(second->id()), std::stoull(first->id()) + 1);
    EXPECT_EQ(std::stoull(third->id()), std::stoull(first->id()) + 2);
    EXPECT_EQ(MenuItem::normal(titled("c", "chosen"))->id(), "chosen");
}

TEST(PredefinedRoles, DefaultTextsAndShortcuts) {
    const struct {
        PredefinedRole role;
        const char* shown;
        // Empty where the role has no shortcut at all.
        std::optional<Accelerator> accelerator;
    } cases[] = {
        {PredefinedRole::Copy, "Copy", Accelerator{Modifier::Command, "KeyC"}},
        {PredefinedRole::Cut, "Cut", Accelerator{Modifier::Command, "KeyX"}},
        {PredefinedRole::SelectAll, "Select All", Accelerator{Modifier::Command, "KeyA"}},
        {PredefinedRole::Redo, "Redo", Accelerator{Modifier::Command | Modifier::Shift, "KeyZ"}},
        {PredefinedRole::Maximize, "Zoom", std::nullopt},
        {PredefinedRole::Fullscreen, "Toggle Full Screen",
         Accelerator{Modifier::Command | Modifier::Control, "KeyF"}},
        {PredefinedRole::HideOthers, "Hide Others",
         Accelerator{Modifier::Command | Modifier::Option, "KeyH"}},
        {PredefinedRole::CloseWindow, "Close Window", Accelerator{Modifier::Command, "KeyW"}},
        {PredefinedRole::Quit, "Quit Studio", Accelerator{Modifier::Command, "KeyQ"}},
        {PredefinedRole::About, "About Studio", std::nullopt},
        {PredefinedRole::BringAllToFront, "Bring All to Front", std::nullopt},
        {PredefinedRole::Separator, "", std::nullopt},
    };
    // The application name shows up only in the Quit and About rows; the other texts must come out
    // the same whatever it is.
    for (const auto& c : cases) {
        auto item = MenuItem::predefined(c.role, "Studio");
        EXPECT_EQ(item->text(), c.shown);
        EXPECT_EQ(item->accelerator(), c.accelerator) << c.shown;
    }
}

TEST(PredefinedRoles, TextsWithAnEmptyApplicationNameAreTrimmed) {
    // The name follows the verb, so an empty one would leave a space at the end if the text were
    // not trimmed. The About row passes a lone space, which has to vanish too.
    EXPECT_EQ(default_role_text(PredefinedRole::Hide, ""), "Hide");
    EXPECT_EQ(default_role_text(PredefinedRole::Quit, ""), "Quit");
    EXPECT_EQ(default_role_text(PredefinedRole::About, " "), "About");
}

TEST(PredefinedRoles, DesktopShortcutsLeaveThePagesKeysAlone) {
    // Builds on Modifier::Command, since that is the model modifier which desktop_modifiers turns
    // into Ctrl.
    const auto ctrl = [](const char* key, Modifier extra = Modifier::None) {
        return Accelerator{Modifier::Command | extra, key};
    };
    const struct {
        PredefinedRole role;
        // Empty means that no key is taken. Minimize, Hide and HideOthers are such rows, and
        // HideOthers does have a shortcut in the default table above. Fullscreen changes from a
        // Command and Control chord to plain F11.
        std::optional<Accelerator> bound;
    } cases[] = {
        {PredefinedRole::Copy, ctrl("KeyC")},
        {PredefinedRole::Cut, ctrl("KeyX")},
        {PredefinedRole::Paste, ctrl("KeyV")},
        {PredefinedRole::SelectAll, ctrl("KeyA")},
        {PredefinedRole::Undo, ctrl("KeyZ")},
        {PredefinedRole::Redo, ctrl("KeyZ", Modifier::Shift)},
        {PredefinedRole::CloseWindow, ctrl("KeyW")},
        {PredefinedRole::Quit, ctrl("KeyQ")},
        {PredefinedRole::Fullscreen, Accelerator{Modifier::None, "F11"}},
        {PredefinedRole::Minimize, std::nullopt},
        {PredefinedRole::Hide, std::nullopt},
        {PredefinedRole::HideOthers, std::nullopt},
        {PredefinedRole::Maximize, std::nullopt},
        {PredefinedRole::About, std::nullopt},
        {PredefinedRole::Separator, std::nullopt},
    };
    // The rows carry no name, so a failure prints the number of the role.
    for (const auto& c : cases)
        EXPECT_EQ(desktop_role_accelerator(c.role), c.bound) << static_cast<int>(c.role);
}

} // namespace
} // namespace studio::platform
