#include "commands/menu_family.h"
#include "commands/menu_resources.h"
#include "family_call.h"
#include "platform/main_thread.h"
#include "tests/platform/fake_desktop.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using nlohmann::json;

// The web view that sends the calls; its resource table holds the ids the tests work with.
constexpr platform::WebViewId view{1};
constexpr const char* wrong_kind = "unexpected menu item kind";

class MenuFamilyTest : public ::testing::Test {
  protected:
    MenuFamilyTest() {
        platform::adopt_main_thread();
        // Document 1 is the one `invocation_of` names as the sender, so it has to be the one on
        // show.
        m_web_views.show(view, 1);
        // The only window there is. Tests use the label "other" for a window that does not exist.
        m_windows.states["main"] = {};
    }

    // The command's answer as JSON, or its error text as a string under "error".
    json call(const std::string& command, json arguments) {
        bridge::Invocation invocation = testing::invocation_of(
            command, std::move(arguments), m_desktop, {.web_view = view, .token = "feed"});
        // Stays like this if the responder has not run when `invoke` returns, so a late answer
        // cannot be mistaken for null.
        json answer = "unanswered";
        EXPECT_TRUE(m_family->serves(command)) << command;
        m_family->invoke(std::move(invocation),
                         bridge::Responder(command, [&](bridge::InvokeResponse response) {
                             if (auto* reply = std::get_if<bridge::JsonReply>(&response))
                                 answer = json::parse(reply->json_text);
                             else
                                 answer = {{"error", std::get<bridge::ErrorReply>(response).value}};
                         }));
        return answer;
    }

    // The resource id of a new object of `kind`.
    std::uint32_t make(const std::string& kind, json options = json::object()) {
        // The answer is an array of the resource id and the object's own id. The handler is passed
        // for each kind because `new` fails without one.
        json answer =
            call("new", {{"kind", kind}, {"options", options}, {"handler", "__CHANNEL__:5"}});
        EXPECT_TRUE(answer.is_array()) << answer;
        // Falls back to 0 because indexing an error object with a number would throw and hide the
        // failure reported above.
        return answer.is_array() ? answer[0].get<std::uint32_t>() : 0;
    }

    // The texts of a menu's or submenu's children, in order.
    std::vector<std::string> texts(std::uint32_t rid, const std::string& kind) {
        std::vector<std::string> result;
        // A child comes as an array of resource id, own id and kind; the first and the last are
        // what `text` needs.
        for (const json& child : call("items", {{"rid", rid}, {"kind", kind}}))
            result.push_back(
                call("text", {{"rid", child[0]}, {"kind", child[2]}}).get<std::string>());
        return result;
    }

    // Channel messages that reached the page's document, as the scripts that carry them.
    std::vector<std::string> scripts() const { return m_web_views.scripts(); }
    // The user activates the item `id`, as the run loop reports it.
    void activate(std::string id) { m_family->on_run_event(platform::MenuEvent{std::move(id)}); }

    testing::FakeWebViews m_web_views;
    testing::FakeWindows m_windows;
    testing::FakeDisplays m_displays;
    testing::FakeMenus m_menus;
    platform::ResourceTables m_resources;
    // Declared below the five parts it is built from, since members are initialised in this order.
    platform::Desktop m_desktop{m_web_views, m_windows, m_displays, m_resources, m_menus};
    // The family is given the web views when it is made, apart from the desktop that comes with a
    // call. As the last member it is destroyed first, while the web views still exist.
    std::unique_ptr<bridge::CommandFamily> m_family = make_menu_family(m_web_views);
};

TEST_F(MenuFamilyTest, ServesTheTwentyTwoCommands) {
    for (const char* command : {"new",
                                "create_default",
                                "append",
                                "prepend",
                                "insert",
                                "remove",
                                "remove_at",
                                "items",
                                "get",
                                "popup",
                                "set_as_app_menu",
                                "set_as_window_menu",
                                "set_as_windows_menu_for_nsapp",
                                "set_as_help_menu_for_nsapp",
                                "text",
                                "set_text",
                                "is_enabled",
                                "set_enabled",
                                "is_checked",
                                "set_checked",
                                "set_accelerator",
                                "set_icon"})
        EXPECT_TRUE(m_family->serves(command)) << command;
    // A name outside the list, to show that `serves` does not simply agree.
    EXPECT_FALSE(m_family->serves("set_title"));
}

TEST_F(MenuFamilyTest, NewMakesEachKindWithItsDefaults) {
    json item = call("new", {{"kind", "MenuItem"},
                             {"options", {{"text", "Save"}, {"accelerator", "CmdOrCtrl+S"}}},
                             {"handler", "__CHANNEL__:5"}});
    ASSERT_TRUE(item.is_array());
    EXPECT_EQ(item.size(), 2u);
    // No `id` was given, so one was made up. The test asks only for a digit in it and does not
    // rely on a certain number.
    EXPECT_NE(item[1].get<std::string>().find_first_of("0123456789"), std::string::npos);

    const auto check = make("Check", {{"text", "A&B"}});
    EXPECT_EQ(call("is_checked", {{"rid", check}}), false);
    EXPECT_EQ(call("text", {{"rid", check}, {"kind", "Check"}}), "A&B");
    // The same text reads differently depending on how it was set: a check item keeps "A&B" from
    // `new`, while `set_text` takes the & as a mnemonic mark and drops it.
    call("set_text", {{"rid", check}, {"kind", "Check"}, {"text", "A&B"}});
    EXPECT_EQ(call("text", {{"rid", check}, {"kind", "Check"}}), "AB");

    // A normal item loses its marks already in `new`: a double && becomes one & and a single & is
    // dropped, so "Fish && &Chips" reads "Fish & Chips".
    EXPECT_EQ(call("text",
                   {{"rid", make("MenuItem", {{"text", "Fish && &Chips"}})}, {"kind", "MenuItem"}}),
              "Fish & Chips");
    // A predefined item made without a text takes one from its role.
    EXPECT_EQ(
        call("text", {{"rid", make("Predefined", {{"item", "Copy"}})}, {"kind", "Predefined"}}),
        "Copy");
    EXPECT_EQ(call("text", {{"rid", make("Predefined", {{"item", {{"About", nullptr}}}})},
                            {"kind", "Predefined"}}),
              "About App");
    // An id that was given comes back unchanged as the second entry of the answer.
    EXPECT_EQ(
        call("new",
             {{"kind", "Menu"}, {"options", {{"id", "given"}}}, {"handler", "__CHANNEL__:1"}})[1],
        "given");
    EXPECT_EQ(
        call("is_enabled", {{"rid", make("Submenu", {{"enabled", false}})}, {"kind", "Submenu"}}),
        false);
    // Empty options are enough for an icon item; `make` itself checks that an array came back.
    make("Icon");

    // A predefined item needs its role; nothing is made without one.
    json missing = call("new", {{"kind", "Predefined"}, {"handler", "__CHANNEL__:5"}});
    ASSERT_TRUE(missing.is_object());
    EXPECT_NE(missing["error"].get<std::string>().find("invalid args `options` for command `new`"),
              std::string::npos);
    EXPECT_EQ(call("new", {{"kind", "Tray"}, {"handler", "__CHANNEL__:5"}})["error"],
              "invalid args `kind` for command `new`: unknown variant `Tray`, expected one of "
              "`Menu`, `MenuItem`, `Predefined`, `Submenu`, `Check`, `Icon`");
    // The kind is valid here, which leaves the missing handler as the only thing to report.
    EXPECT_EQ(call("new", {{"kind", "Menu"}})["error"],
              "invalid args `handler` for command `new`: command new missing required key handler");
}

TEST_F(MenuFamilyTest, AppendPrependAndInsertPlaceItemsInOrder) {
    const auto existing = make("Submenu", {{"text", "Sub"}});
    // Mixes two items to be made on the spot with one that exists already, named by its resource
    // id and kind.
    const json descriptions = json::array(
        {{{"text", "A"}}, {{"text", "B"}, {"checked", true}}, json::array({existing, "Submenu"})});

    const auto appended = make("Menu", {{"items", {{{"text", "old"}}}}});
    EXPECT_EQ(call("append", {{"rid", appended}, {"kind", "Menu"}, {"items", descriptions}}),
              nullptr);
    EXPECT_EQ(texts(appended, "Menu"), (std::vector<std::string>{"old", "A", "B", "Sub"}));

    // The same existing submenu now goes into a second menu, while the first still holds it.
    const auto prepended = make("Menu", {{"items", {{{"text", "old"}}}}});
    call("prepend", {{"rid", prepended}, {"kind", "Menu"}, {"items", descriptions}});
    // Items are put in front one at a time, which reverses them: A gives A, old; B gives B, A,
    // old; the submenu then goes before B.
    EXPECT_EQ(texts(prepended, "Menu"), (std::vector<std::string>{"Sub", "B", "A", "old"}));

    const auto inserted = make("Submenu", {{"items", {{{"text", "a"}}, {{"text", "b"}}}}});
    // The position moves on with each item, so x goes to 1 and y to 2 and they keep their order,
    // unlike with `prepend`.
    call("insert", {{"rid", inserted},
                    {"kind", "Submenu"},
                    {"position", 1u},
                    {"items", {{{"text", "x"}}, {{"text", "y"}}}}});
    EXPECT_EQ(texts(inserted, "Submenu"), (std::vector<std::string>{"a", "x", "y", "b"}));

    // Past the end: an error, and nothing added.
    EXPECT_TRUE(call("insert", {{"rid", inserted},
                                {"kind", "Submenu"},
                                {"position", 5u},
                                {"items", {{{"text", "z"}}}}})
                    .contains("error"));
    // The first description that fails stops; what came before it stays.
    json failed =
        call("append",
             {{"rid", inserted},
              {"kind", "Submenu"},
              {"items", {{{"text", "kept"}}, json::array({99u, "Check"}), {{"text", "never"}}}}});
    // Id 99 was never handed out. A failing list is not rolled back: "kept" was added before it,
    // and "never" is not reached.
    EXPECT_EQ(failed["error"], "The resource id 99 is invalid.");
    EXPECT_EQ(texts(inserted, "Submenu"), (std::vector<std::string>{"a", "x", "y", "b", "kept"}));
}

TEST_F(MenuFamilyTest, ASubmenuNeverHoldsItself) {
    const auto outer = make("Submenu", {{"text", "outer"}});
    const auto inner = make("Submenu", {{"text", "inner"}});
    call("append",
         {{"rid", outer}, {"kind", "Submenu"}, {"items", {json::array({inner, "Submenu"})}}});
    // Tries the direct case, outer in itself, and the indirect one, outer in inner, which outer
    // holds already. Either would make a loop that a walk through the submenus could not leave.
    for (auto [target, added] : {std::pair{outer, outer}, std::pair{inner, outer}}) {
        json answer = call(
            "append",
            {{"rid", target}, {"kind", "Submenu"}, {"items", {json::array({added, "Submenu"})}}});
        EXPECT_EQ(answer["error"],
                  "menu error: a submenu cannot hold itself or a menu that holds it");
    }
    // The refused submenu was not added before the error was found.
    EXPECT_EQ(texts(inner, "Submenu"), std::vector<std::string>{});
}

constexpr const char* too_deep = "menu error: submenus nest at most 32 levels deep";

TEST_F(MenuFamilyTest, ChainsOfSubmenusStopAtTheDepthLimit) {
    // A chain built one existing submenu at a time: 32 levels, the most there may be.
    const auto bottom = make("Submenu", {{"text", "bottom"}});
    // Kept apart from `top` because the bottom is taken out of this submenu again at the end.
    const auto second =
        make("Submenu", {{"text", "level"}, {"items", {json::array({bottom, "Submenu"})}}});
    auto top = second;
    // The bottom is level 1 and `second` is level 2, so the 30 rounds from 3 to 32 make `top` a
    // chain of exactly 32 levels.
    for (int level = 3; level <= 32; ++level)
        top = make("Submenu", {{"text", "level"}, {"items", {json::array({top, "Submenu"})}}});
    const json leaf = {{"text", "leaf"}};
    const json empty_submenu = {{"text", "empty"}, {"items", json::array()}};
    // The description is only one level deep by itself. The existing chain it names makes it 33,
    // so the depth of existing submenus has to be counted as well.
    const json holding_top = {{"text", "above"}, {"items", {json::array({top, "Submenu"})}}};

    // The cases share one chain and run in this order. Going too deep is tried from below, by
    // giving the bottom a child submenu, and from above, by wrapping the top. The last case passes
    // because a menu is not itself a submenu level.
    const struct {
        const char* name;
        std::string command;
        json arguments;
        bool refused;
    } cases[] = {
        {"a submenu under the bottom",
         "append",
         {{"rid", bottom}, {"kind", "Submenu"}, {"items", {leaf, empty_submenu}}},
         true},
        {"a submenu put first under the bottom",
         "prepend",
         {{"rid", bottom}, {"kind", "Submenu"}, {"items", {empty_submenu}}},
         true},
        {"a submenu inserted under the bottom",
         "insert",
         {{"rid", bottom}, {"kind", "Submenu"}, {"position", 0}, {"items", {empty_submenu}}},
         true},
        {"a new submenu above the top",
         "new",
         {{"kind", "Submenu"},
          {"options", {{"items", {json::array({top, "Submenu"})}}}},
          {"handler", "__CHANNEL__:1"}},
         true},
        {"a submenu description above the top",
         "new",
         {{"kind", "Menu"}, {"options", {{"items", {holding_top}}}}, {"handler", "__CHANNEL__:1"}},
         true},
        {"a menu holding the chain",
         "new",
         {{"kind", "Menu"},
          {"options", {{"items", {json::array({top, "Submenu"})}}}},
          {"handler", "__CHANNEL__:1"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const json answer = call(c.command, c.arguments);
        if (c.refused) {
            // Compares the whole answer, so a resource id can not come along with the error.
            EXPECT_EQ(answer, json({{"error", too_deep}}));
        } else {
            // A successful answer is an array, for which `contains` is simply false.
            EXPECT_FALSE(answer.contains("error")) << answer;
        }
    }
    // What came before the refused description stays; the refused one added nothing.
    EXPECT_EQ(texts(bottom, "Submenu"), std::vector<std::string>{"leaf"});
    // Taking the bottom out of the chain makes room for one level above it.
    EXPECT_EQ(call("remove", {{"rid", second}, {"kind", "Submenu"}, {"item", {bottom, "Submenu"}}}),
              nullptr);
    // Without the bottom the chain is 31 levels, so the new submenu above it makes 32, which is
    // allowed again.
    EXPECT_TRUE(call("new", {{"kind", "Submenu"},
                             {"options", {{"items", {json::array({top, "Submenu"})}}}},
                             {"handler", "__CHANNEL__:1"}})
                    .is_array());
}

TEST_F(MenuFamilyTest, MenusDeeperThanTheLimitMadeOtherwiseAreNotShown) {
    auto bottom = platform::MenuItem::submenu({std::nullopt, "bottom", true, std::nullopt});
    auto top = bottom;
    for (int level = 2; level <= 33; ++level)
        top = platform::MenuItem::submenu({std::nullopt, "level", true, std::nullopt}, {top});
    std::uint32_t menu = 0;
    std::uint32_t submenu = 0;
    {
        auto table = m_resources.web_view(view)->edit();
        menu = static_cast<std::uint32_t>(
            *add_menu(table, platform::Menu::create(std::nullopt, {top})));
        submenu = static_cast<std::uint32_t>(*add_item(table, top));
    }
    const auto installed = m_menus.app_menu;
    for (const auto& [command, arguments] : std::initializer_list<std::pair<std::string, json>>{
             {"set_as_app_menu", {{"rid", menu}}},
             {"set_as_window_menu", {{"rid", menu}}},
             {"set_as_windows_menu_for_nsapp", {{"rid", submenu}}},
             {"set_as_help_menu_for_nsapp", {{"rid", submenu}}},
             {"popup", {{"rid", menu}, {"kind", "Menu"}}},
         }) {
        EXPECT_EQ(call(command, arguments), json({{"error", too_deep}})) << command;
    }
    EXPECT_EQ(m_menus.app_menu, installed);
    EXPECT_TRUE(m_menus.window_menus.empty());
    EXPECT_FALSE(m_menus.windows_menu || m_menus.help_menu);
    EXPECT_TRUE(m_menus.popups.empty());
}

TEST_F(MenuFamilyTest, ImageSizesAreComparedWithoutOverflow) {
    const auto icon = make("Icon", {{"text", "i"}});
    // The size needed is width times height times four, and some rows would pass if that product
    // were cut short. In 32 bits, 2^30 by 4 pixels come to 2^32 bytes, which wraps to 0, the
    // number of bytes sent. The largest width and height wrap to 4 there, again just what is sent.
    // The full product of the former, 17179869184, still fits 64 bits and is printed, while the
    // two last rows exceed them and are reported as more than the maximum.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        std::size_t bytes;
        const char* error;
    } cases[] = {
        {2, 2, 16, nullptr},
        {0, 7, 0, nullptr},
        {1, 1, 3, "expected RGBA image data of 1 by 1 pixels (4 bytes), found 3 bytes"},
        {1u << 30, 4, 0,
         "expected RGBA image data of 1073741824 by 4 pixels (17179869184 bytes), found 0 bytes"},
        // Four bytes a pixel make 2^64 bytes here, which wraps round to 0 in 64 bits.
        {1u << 31, 1u << 31, 0,
         "expected RGBA image data of 2147483648 by 2147483648 pixels (more than "
         "18446744073709551615 bytes), found 0 bytes"},
        {4294967295u, 4294967295u, 4,
         "expected RGBA image data of 4294967295 by 4294967295 pixels (more than "
         "18446744073709551615 bytes), found 4 bytes"},
    };
    for (const auto& c : cases) {
        // Built from a vector so that zero bytes still give an empty array and not a null.
        const json rgba = std::vector<std::uint8_t>(c.bytes, 7);
        const json answer = call(
            "set_icon", {{"rid", icon},
                         {"kind", "Icon"},
                         {"icon", {{"rgba", rgba}, {"width", c.width}, {"height", c.height}}}});
        // A null `error` marks a row that must succeed, and `set_icon` then answers null.
        if (c.error) {
            EXPECT_EQ(answer, json({{"error", c.error}})) << c.width << " by " << c.height;
        } else {
            EXPECT_EQ(answer, nullptr) << c.width << " by " << c.height;
        }
    }
}

TEST_F(MenuFamilyTest, RemoveItemsGetAndFreshIds) {
    const auto child = make("MenuItem", {{"text", "child"}, {"id", "c"}});
    const auto nested =
        make("Submenu", {{"text", "nested"}, {"items", {{{"id", "deep"}, {"text", "d"}}}}});
    const auto menu = make("Menu");
    call("append",
         {{"rid", menu},
          {"kind", "Menu"},
          {"items", {json::array({child, "MenuItem"}), json::array({nested, "Submenu"})}}});

    const json first = call("items", {{"rid", menu}, {"kind", "Menu"}});
    const json second = call("items", {{"rid", menu}, {"kind", "Menu"}});
    ASSERT_EQ(first.size(), 2u);
    // Listing registers the children anew, so the same child gets another resource id each time;
    // its own id and kind stay the same.
    EXPECT_NE(first[0][0], second[0][0]);
    EXPECT_EQ(first[0][1], "c");
    EXPECT_EQ(first[0][2], "MenuItem");
    EXPECT_EQ(first[1][2], "Submenu");

    // `get` looks at direct children only: "deep" sits inside the nested submenu, so the answer is
    // null and not an error.
    EXPECT_EQ(call("get", {{"rid", menu}, {"kind", "Menu"}, {"id", "deep"}}), nullptr);
    EXPECT_EQ(call("get", {{"rid", menu}, {"kind", "Menu"}, {"id", "c"}})[1], "c");

    // The menu has two children, at 0 and 1. Position 2 is past the end, which is a null here,
    // where `insert` answers an error.
    EXPECT_EQ(call("remove_at", {{"rid", menu}, {"kind", "Menu"}, {"position", 2u}}), nullptr);
    const json removed = call("remove_at", {{"rid", menu}, {"kind", "Menu"}, {"position", 1u}});
    EXPECT_EQ(removed[2], "Submenu");
    // The nested submenu was taken out just before, but its resource id is still good, so the
    // error is about not being a child and not about an invalid id.
    EXPECT_EQ(call("remove", {{"rid", menu},
                              {"kind", "Menu"},
                              {"item", json::array({nested, "Submenu"})}})["error"],
              "menu error: This menu item is not a child of this `Menu` or `Submenu`");
    EXPECT_EQ(call("remove",
                   {{"rid", menu}, {"kind", "Menu"}, {"item", json::array({child, "MenuItem"})}}),
              nullptr);
    EXPECT_EQ(texts(menu, "Menu"), std::vector<std::string>{});
    // A removed item keeps its resource id and can be added again.
    call("append",
         {{"rid", menu}, {"kind", "Menu"}, {"items", {json::array({child, "MenuItem"})}}});
    // Also shows that taking the item out of the menu did not destroy it, as its resource still
    // holds it.
    EXPECT_EQ(texts(menu, "Menu"), std::vector<std::string>{"child"});
}

TEST_F(MenuFamilyTest, KindsACommandDoesNotServeChangeNothing) {
    const auto menu = make("Menu");
    const auto check = make("Check", {{"text", "c"}});
    const auto predefined = make("Predefined", {{"item", "Cut"}});
    const auto submenu = make("Submenu", {{"text", "s"}});
    const auto item = make("MenuItem", {{"text", "i"}});
    // Each id is valid and is given with its true kind, so only the command's choice of kinds can
    // refuse it. A predefined item has a text but no enabled state, and a submenu takes no
    // accelerator. Appending to a check item fails even with an empty list, and a menu can not be
    // a child of a submenu.
    const struct {
        const char* command;
        json arguments;
    } cases[] = {
        {"text", {{"rid", menu}, {"kind", "Menu"}}},
        {"set_text", {{"rid", menu}, {"kind", "Menu"}, {"text", "x"}}},
        {"is_enabled", {{"rid", predefined}, {"kind", "Predefined"}}},
        {"set_enabled", {{"rid", menu}, {"kind", "Menu"}, {"enabled", false}}},
        {"set_accelerator", {{"rid", submenu}, {"kind", "Submenu"}, {"accelerator", "Ctrl+A"}}},
        {"set_icon", {{"rid", item}, {"kind", "MenuItem"}, {"icon", "Folder"}}},
        {"append", {{"rid", check}, {"kind", "Check"}, {"items", json::array()}}},
        {"items", {{"rid", item}, {"kind", "MenuItem"}}},
        {"popup", {{"rid", check}, {"kind", "Check"}}},
        {"append",
         {{"rid", submenu}, {"kind", "Submenu"}, {"items", {json::array({menu, "Menu"})}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(c.command, c.arguments)["error"], wrong_kind) << c.command;

    // An id looked up for another kind than it holds is not found.
    EXPECT_EQ(call("text", {{"rid", check}, {"kind", "MenuItem"}})["error"],
              "The resource id " + std::to_string(check) + " is invalid.");
    // This command takes no kind. It looks for a menu only, so the id of a submenu counts as
    // invalid instead of giving the kind error.
    EXPECT_EQ(call("set_as_app_menu", {{"rid", submenu}})["error"],
              "The resource id " + std::to_string(submenu) + " is invalid.");
    EXPECT_EQ(call("is_checked", {{"rid", item}})["error"],
              "The resource id " + std::to_string(item) + " is invalid.");
    // The menu in the last row was refused before it could be added.
    EXPECT_EQ(texts(submenu, "Submenu"), std::vector<std::string>{});
}

TEST_F(MenuFamilyTest, ImageValuesBecomePixelsWhenUsed) {
    const auto icon = make("Icon", {{"text", "i"}});
    const auto set = [&](json value) {
        return call("set_icon", {{"rid", icon}, {"kind", "Icon"}, {"icon", std::move(value)}});
    };
    // A path is a valid icon value, so it gets through decoding and fails only when pixels are
    // needed. The raw bytes and the unknown resource id below fail at the same point.
    EXPECT_EQ(set("/tmp/x.png")["error"], "expected RGBA image data, found a file path");
    EXPECT_EQ(set(json::parse("[137, 80]"))["error"], "expected RGBA image data, found raw bytes");
    EXPECT_EQ(set(77u)["error"], "The resource id 77 is invalid.");
    EXPECT_EQ(set(json::parse(R"({"rgba": [1, 2, 3], "width": 1, "height": 1})"))["error"],
              "expected RGBA image data of 1 by 1 pixels (4 bytes), found 3 bytes");
    EXPECT_EQ(set(json::parse(R"({"rgba": [1, 2, 3, 4], "width": 1, "height": 1})")), nullptr);
    // A native icon name needs no pixels, and a null is accepted as well.
    EXPECT_EQ(set("Folder"), nullptr);
    EXPECT_EQ(set(nullptr), nullptr);

    auto table = m_resources.web_view(view);
    // Put straight into the web view's table, with 16 bytes for 2 by 2 pixels, so that the command
    // can find it by its number.
    auto image = table->add(std::make_shared<platform::Image>(std::vector<std::uint8_t>(16), 2, 2));
    ASSERT_TRUE(image);
    EXPECT_EQ(set(static_cast<std::uint32_t>(*image)), nullptr);
    // The icon in the About metadata is resolved in the same way, and its failure fails the whole
    // `new`.
    EXPECT_EQ(call("new", {{"kind", "Predefined"},
                           {"options", {{"item", {{"About", {{"icon", "/x.png"}}}}}}},
                           {"handler", "__CHANNEL__:1"}})["error"],
              "expected RGBA image data, found a file path");
    // A boolean fits no icon form, so this fails in decoding and the error names the argument,
    // unlike the errors above.
    EXPECT_EQ(set(true)["error"], "invalid args `icon` for command `set_icon`: data did not match "
                                  "any variant of untagged enum IconValue");
}

TEST_F(MenuFamilyTest, AcceleratorsThatDoNotParseAreDroppedWithoutError) {
    // An unknown key, an unknown modifier, a modifier without a key and an empty text; the item is
    // made in each case.
    for (const char* text : {"Ctrl+Foo", "Hyper+K", "Ctrl+", ""}) {
        EXPECT_TRUE(call("new", {{"kind", "MenuItem"},
                                 {"options", {{"text", "x"}, {"accelerator", text}}},
                                 {"handler", "__CHANNEL__:1"}})
                        .is_array())
            << text;
    }
    const auto item = make("MenuItem");
    // Setting one later is just as lenient: the answer is null, the same as for clearing it with a
    // null below.
    EXPECT_EQ(
        call("set_accelerator", {{"rid", item}, {"kind", "MenuItem"}, {"accelerator", "Hyper+K"}}),
        nullptr);
    EXPECT_EQ(
        call("set_accelerator", {{"rid", item}, {"kind", "MenuItem"}, {"accelerator", nullptr}}),
        nullptr);
}

TEST_F(MenuFamilyTest, InstallingMenusAnswersWhatTheyReplaced) {
    // The fake starts with an application menu installed. Its id is taken now, because the first
    // call replaces it.
    const auto default_id = m_menus.app_menu->id();
    const auto first = make("Menu");
    const json replaced = call("set_as_app_menu", {{"rid", first}});
    ASSERT_TRUE(replaced.is_array());
    EXPECT_EQ(replaced[1], default_id);
    // The replaced menu comes back with a resource id of its own, so the page can go on using a
    // menu it never made.
    EXPECT_EQ(call("items", {{"rid", replaced[0]}, {"kind", "Menu"}}).size(), 6u);
    const json second = call("new", {{"kind", "Menu"}, {"handler", "__CHANNEL__:1"}});
    const json again = call("set_as_app_menu", {{"rid", second[0]}});
    // `again` is the first menu, handed back when the second took its place. Installing it once
    // more must therefore answer the second, known by its own id because resource ids are given
    // out anew.
    EXPECT_EQ(call("set_as_app_menu", {{"rid", again[0]}})[1], second[1]);

    // The window had no menu yet, so there is nothing to hand back; the next call replaces this
    // one and gets an id.
    EXPECT_EQ(call("set_as_window_menu", {{"rid", first}}), nullptr);
    EXPECT_TRUE(call("set_as_window_menu", {{"rid", make("Menu")}})[0].is_number());
    // An unknown window label is no error: the answer is null, and no menu is recorded for that
    // label.
    EXPECT_EQ(call("set_as_window_menu", {{"rid", first}, {"window", "other"}}), nullptr);
    EXPECT_FALSE(m_menus.window_menus.contains("other"));

    const auto submenu = make("Submenu");
    EXPECT_EQ(call("set_as_windows_menu_for_nsapp", {{"rid", submenu}}), nullptr);
    EXPECT_EQ(call("set_as_help_menu_for_nsapp", {{"rid", submenu}}), nullptr);
    EXPECT_EQ(m_menus.windows_menu, m_menus.help_menu);
    // The help menu has to be a submenu, so the id of a menu is refused.
    EXPECT_TRUE(call("set_as_help_menu_for_nsapp", {{"rid", first}}).contains("error"));

    const json made = call("create_default", json::object());
    EXPECT_EQ(call("items", {{"rid", made[0]}, {"kind", "Menu"}}).size(), 6u);
}

TEST_F(MenuFamilyTest, PopupAnswersOnlyOnceItHasClosed) {
    // With two physical pixels to a logical one, the physical position 40, 60 has to reach the
    // menu as 20, 30.
    m_windows.states["main"].scale_factor = 2;
    const auto menu = make("Menu", {{"items", {{{"text", "a"}}}}});
    // Declared in the test and not in a helper, because the responder writes to it only after
    // `invoke` has returned.
    json answer = "unanswered";
    bridge::Invocation invocation = testing::invocation_of(
        "popup",
        json{{"rid", menu}, {"kind", "Menu"}, {"at", json::parse(R"({"Physical": [40, 60]})")}},
        m_desktop, {.web_view = view, .token = "feed"});
    m_family->invoke(std::move(invocation),
                     bridge::Responder("popup", [&](bridge::InvokeResponse response) {
                         answer = json::parse(std::get<bridge::JsonReply>(response).json_text);
                     }));
    ASSERT_EQ(m_menus.popups.size(), 1u);
    EXPECT_EQ(answer, "unanswered");
    ASSERT_TRUE(m_menus.popups[0].at);
    EXPECT_EQ(m_menus.popups[0].at->x, 20);
    EXPECT_EQ(m_menus.popups[0].at->y, 30);
    // Plays the user closing the menu; only this lets the responder run, with a null.
    m_menus.popups[0].closed();
    EXPECT_EQ(answer, nullptr);

    // No window by that label: nothing is shown, and the answer comes at once.
    EXPECT_EQ(call("popup", {{"rid", menu}, {"kind", "Menu"}, {"window", "other"}}), nullptr);
    // Still the one from before, so the call for the unknown window opened nothing.
    EXPECT_EQ(m_menus.popups.size(), 1u);
    call("popup", {{"rid", menu}, {"kind", "Menu"}, {"at", {{"Logical", {{"x", 1.5}, {"y", 2}}}}}});
    // A logical position is passed on as it is, even though the window's scale factor is 2.
    EXPECT_EQ(m_menus.popups.back().at->x, 1.5);
}

// An item's handler goes with the document its channel reaches; a handler of a document that
// is still shown stays.
TEST_F(MenuFamilyTest, HandlersGoWithTheirDocument) {
    call("new",
         {{"kind", "MenuItem"}, {"options", {{"id", "save"}}}, {"handler", "__CHANNEL__:41"}});
    // Another web view's document goes.
    const platform::WebViewId other{2};
    // Replaces the document of a web view that has no handlers, which must not cost this page its
    // own.
    m_web_views.show(other, 1);
    m_web_views.show(other, 2);
    activate("save");
    ASSERT_EQ(scripts().size(), 1u);
    // The handler's document goes; the fake lets that document come back, so a handler that
    // stayed would be heard there.
    m_web_views.show(view, 2);
    // Without the return to document 1, a handler that wrongly stayed could go unnoticed, since
    // its channel would have no document to reach.
    m_web_views.show(view, 1);
    activate("save");
    EXPECT_EQ(scripts().size(), 1u);
}

TEST_F(MenuFamilyTest, ActivationsReachTheLatestChannelRegisteredForTheItem) {
    const json made =
        call("new",
             {{"kind", "MenuItem"}, {"options", {{"id", "save"}}}, {"handler", "__CHANNEL__:41"}});
    // This item brings its own handler in its description, channel 42, next to the one `make`
    // passes for the menu itself.
    const auto menu = make(
        "Menu", {{"items", {{{"id", "inner"}, {"text", "x"}, {"handler", "__CHANNEL__:42"}}}}});
    activate("save");
    activate("inner");
    // No item has this id, so it must add no script, which the count of two below confirms.
    activate("nobody");
    auto delivered = scripts();
    ASSERT_EQ(delivered.size(), 2u);
    // A message carries the channel's number, the item's id and an index. Each channel counts its
    // own from 0, so 42 starts at 0 as well, though it speaks second.
    EXPECT_NE(delivered[0].find("41,{\"message\":\"save\",\"index\":0}"), std::string::npos)
        << delivered[0];
    EXPECT_NE(delivered[1].find("42,{\"message\":\"inner\",\"index\":0}"), std::string::npos)
        << delivered[1];

    // Removing the item keeps its entry; a later registration replaces it.
    call("remove_at", {{"rid", menu}, {"kind", "Menu"}, {"position", 0u}});
    // The handler is found by the item's id alone, so it still answers after the item has left its
    // menu, now with index 1.
    activate("inner");
    // A different item with the same id takes over the entry, since entries go by id and not by
    // object.
    call("new", {{"kind", "Check"}, {"options", {{"id", "inner"}}}, {"handler", "__CHANNEL__:43"}});
    activate("inner");
    delivered = scripts();
    EXPECT_NE(delivered[2].find("42,{\"message\":\"inner\",\"index\":1}"), std::string::npos);
    // The replaced channel is released, which tells the page it ended.
    EXPECT_NE(delivered[3].find("42,{\"end\":true,\"index\":2}"), std::string::npos)
        << delivered[3];
    // The activation goes to the new channel only, which begins its own count at 0.
    EXPECT_NE(delivered[4].find("43,{\"message\":\"inner\",\"index\":0}"), std::string::npos);
    (void)made;
}

} // namespace
} // namespace studio::commands
