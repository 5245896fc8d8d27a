#include "commands/menu_descriptions.h"
#include "commands/popup_position.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using nlohmann::json;
using platform::MenuKind;

// The same text whichever member was wrong, because a failed form only leads to the next one and
// its own reason is not reported.
constexpr const char* no_item_form =
    "data did not match any variant of untagged enum MenuItemDescription";

TEST(ItemDescription, FormsAreTriedInOrderAndTheFirstThatDecodesWins) {
    // The order must follow the alternatives of `form`, since the enumerator is compared with the
    // variant's index: Existing is 0 and Normal is 5.
    enum Form { Existing, Predefined, Check, Icon, Submenu, Normal };
    const struct {
        const char* json;
        Form form;
    } cases[] = {
        {R"([7, "Submenu"])", Existing},
        {R"([7, "Menu"])", Existing},
        {R"({"item": "Copy", "text": "C"})", Predefined},
        {R"({"item": {"About": null}})", Predefined},
        {R"({"text": "X", "checked": true, "icon": "Folder"})", Check},
        {R"({"text": "X", "icon": "Folder", "items": []})", Icon},
        {R"({"text": "X", "items": [{"text": "Y"}]})", Submenu},
        {R"({"text": "X", "items": [{"bad": 1}]})", Normal},
        {R"({"text": "X", "checked": "yes"})", Normal},
        {R"({"text": "X", "item": "Nope"})", Normal},
        {R"({"text": "X", "handler": "__CHANNEL__:3", "enabled": null})", Normal},
    };
    // A value may fit several forms: the one with both `checked` and `icon` becomes a check item
    // because Check is tried before Icon. A member of the wrong type only rules out its form. With
    // `items` holding {"bad": 1} the submenu form fails, and the value still passes as a normal
    // item because it has a text.
    for (const auto& c : cases) {
        auto decoded = decode_item_description(json::parse(c.json));
        ASSERT_TRUE(decoded) << c.json << ": " << decoded.error();
        EXPECT_EQ(decoded->form.index(), static_cast<std::size_t>(c.form)) << c.json;
    }
}

TEST(ItemDescription, ValuesOfNoFormFailWithOneMessage) {
    // None of these gets through even as a normal item, the last form: the text is absent or no
    // string, `enabled` is no boolean, or the handler lacks the `__CHANNEL__:` form. The arrays
    // fail for a missing kind, an unknown kind and a negative id.
    for (const char* text : {R"("text")", R"(5)", R"([7])", R"([7, "Tray"])", R"([-1, "Check"])",
                             R"({})", R"({"text": 5})", R"({"text": "X", "enabled": "no"})",
                             R"({"text": "X", "handler": "channel"})", R"(null)"}) {
        auto decoded = decode_item_description(json::parse(text));
        ASSERT_FALSE(decoded) << text;
        EXPECT_EQ(decoded.error(), no_item_form) << text;
    }
}

// `levels` submenu descriptions, each holding the next; the innermost holds `bottom`.
json nested(std::size_t levels, json bottom = json::array()) {
    json description = {{"text", "bottom"}, {"items", std::move(bottom)}};
    // Wraps from the inside out. The innermost submenu is level 1, so nested(3) runs this twice,
    // and nested(0) gives the same as nested(1).
    for (std::size_t level = 1; level < levels; ++level)
        description = {{"text", "level"}, {"items", json::array({std::move(description)})}};
    return description;
}

TEST(ItemDescription, SubmenusNestedDeeperThanTheLimitFailTheWholeValue) {
    const std::string too_deep = "menu error: submenus nest at most 32 levels deep";
    const struct {
        const char* name;
        json value;
        bool decodes;
    } cases[] = {
        {"as deep as the limit", nested(32), true},
        {"as deep as the limit, with a leaf", nested(32, json::parse(R"([{"text": "leaf"}])")),
         true},
        {"one level deeper", nested(33), false},
        // Without the bound the too deep submenu would fail its form and pass as a normal item.
        {"one level deeper, nothing else wrong", nested(32, json::array({nested(1)})), false},
        {"far deeper", nested(60), false},
        {"deep, but inside an icon item, whose items are ignored",
         {{"text", "X"}, {"icon", "Folder"}, {"items", json::array({nested(40)})}},
         true},
    };
    // Each value is decoded alone, as the second entry of a list and as the `items` of options,
    // and must fare the same in all three, so that no way in avoids the limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decode_item_description(c.value);
        EXPECT_EQ(static_cast<bool>(decoded), c.decodes);
        // The good entry in front shows that a later one that is too deep fails the whole list.
        auto listed =
            decode_item_descriptions(json::array({json::parse(R"({"text": "first"})"), c.value}));
        EXPECT_EQ(static_cast<bool>(listed), c.decodes);
        auto options = decode_menu_options({{"items", json::array({c.value})}});
        EXPECT_EQ(static_cast<bool>(options), c.decodes);
        if (!c.decodes) {
            EXPECT_EQ(decoded.error(), too_deep);
            EXPECT_EQ(listed.error(), too_deep);
            // Options put the member's name before the message, here too.
            EXPECT_EQ(options.error(), "`items`: " + too_deep);
        }
    }
}

TEST(ItemDescription, MembersKeepTheirValuesAndDefaults) {
    // A `checked` of false still selects the check form: what counts is that the member is there
    // and is a boolean, not its value.
    auto decoded = decode_item_description(
        json::parse(R"({"text": "T", "checked": false, "id": "x", "accelerator": "Ctrl+A",
                        "handler": "__CHANNEL__:9"})"));
    ASSERT_TRUE(decoded);
    const auto& check = std::get<CheckDescription>(decoded->form);
    EXPECT_EQ(check.text, "T");
    EXPECT_EQ(check.id, "x");
    // `enabled` was not given and comes out as true.
    EXPECT_TRUE(check.enabled);
    EXPECT_EQ(check.accelerator, "Ctrl+A");
    ASSERT_TRUE(check.handler);
    // The handler's id is the number after `__CHANNEL__:`.
    EXPECT_EQ(check.handler->id, 9u);
}

TEST(PredefinedValue, RoleNamesAndTheAboutObject) {
    EXPECT_EQ(decode_predefined_value(json("SelectAll"))->role,
              platform::PredefinedRole::SelectAll);
    // About needs the object form, even when it has no metadata to give.
    auto bare_about = decode_predefined_value(json("About"));
    EXPECT_FALSE(bare_about);
    auto unknown = decode_predefined_value(json("Print"));
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), "unknown variant `Print`, expected a predefined item name");
    // The object may hold nothing beside `About`, and the next line shows that a role such as Copy
    // is refused in object form.
    EXPECT_FALSE(decode_predefined_value(json::parse(R"({"About": null, "x": 1})")));
    EXPECT_FALSE(decode_predefined_value(json::parse(R"({"Copy": null})")));

    auto without = decode_predefined_value(json::parse(R"({"About": null})"));
    ASSERT_TRUE(without);
    EXPECT_EQ(without->role, platform::PredefinedRole::About);
    // A null gives the role alone, with the metadata left unset rather than filled with empty
    // texts.
    EXPECT_FALSE(without->about);

    // The page writes `shortVersion` and `websiteLabel`, which land in `short_version` and
    // `website_label`. A number as icon is taken as a resource id.
    auto object = decode_predefined_value(
        json::parse(R"({"About": {"name": "N", "shortVersion": "1", "authors": ["a", "b"],
                                  "websiteLabel": "W", "icon": 12}})"));
    ASSERT_TRUE(object) << object.error();
    EXPECT_EQ(object->about->metadata.name, "N");
    EXPECT_EQ(object->about->metadata.short_version, "1");
    EXPECT_EQ(object->about->metadata.authors, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(object->about->metadata.website_label, "W");
    EXPECT_EQ(std::get<ImageResource>(*object->about->icon).rid, 12u);

    auto array = decode_predefined_value(json::parse(
        R"j({"About": ["N", "2.0", null, ["me"], "c", "(c)", "L", "w", "wl", "cr"]})j"));
    ASSERT_TRUE(array) << array.error();
    EXPECT_EQ(array->about->metadata.version, "2.0");
    EXPECT_EQ(array->about->metadata.copyright, "(c)");
    EXPECT_EQ(array->about->metadata.credits, "cr");
    EXPECT_FALSE(array->about->metadata.short_version);

    EXPECT_FALSE(decode_predefined_value(json::parse(R"({"About": {"name": 5}})")));
    EXPECT_FALSE(
        decode_predefined_value(json::parse(R"({"About": [1,2,3,4,5,6,7,8,9,10,11,12]})")));
}

TEST(IconValue, NativeNamesThenImageForms) {
    // A string is first compared with the native icon names; one that is no such name, like the
    // path below, becomes an image path.
    auto native = decode_icon_value(json("TrashFull"));
    ASSERT_TRUE(native);
    EXPECT_EQ(std::get<platform::NativeIcon>(*native).name, "TrashFull");
    auto path = decode_icon_value(json("/tmp/icon.png"));
    EXPECT_EQ(std::get<ImagePath>(std::get<ImageValue>(*path)).path, "/tmp/icon.png");
    // A bare array of bytes is kept as an encoded image, while pixels have to come in an object
    // with their width and height.
    auto bytes = decode_icon_value(json::parse("[137, 80, 78]"));
    EXPECT_EQ(std::get<EncodedImage>(std::get<ImageValue>(*bytes)).bytes.size(), 3u);
    auto rid = decode_icon_value(json::parse("44"));
    EXPECT_EQ(std::get<ImageResource>(std::get<ImageValue>(*rid)).rid, 44u);
    auto rgba = decode_icon_value(json::parse(R"({"rgba": [1,2,3,4], "width": 1, "height": 1})"));
    const auto& pixels = std::get<RgbaImage>(std::get<ImageValue>(*rgba));
    EXPECT_EQ(pixels.rgba.size(), 4u);
    EXPECT_EQ(pixels.width, 1u);

    // The array fails because 300 does not fit a byte, and the objects fail for a missing height
    // and a negative width. The two decoders refuse the same values, each naming its own type.
    for (const char* text : {"true", "[1, 300]", "-3", "1.5", R"({"rgba": [1], "width": 1})",
                             R"({"rgba": [1], "width": -1, "height": 1})"}) {
        auto icon = decode_icon_value(json::parse(text));
        ASSERT_FALSE(icon) << text;
        EXPECT_EQ(icon.error(), "data did not match any variant of untagged enum IconValue");
        auto image = decode_image_value(json::parse(text));
        ASSERT_FALSE(image) << text;
        EXPECT_EQ(image.error(), "data did not match any variant of untagged enum ImageValue");
    }
}

TEST(MenuKind, KnownNamesOnly) {
    EXPECT_EQ(*decode_menu_kind(json("Icon")), MenuKind::Icon);
    EXPECT_EQ(menu_kind_name(MenuKind::MenuItem), "MenuItem");
    auto unknown = decode_menu_kind(json("Tray"));
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), "unknown variant `Tray`, expected one of `Menu`, `MenuItem`, "
                               "`Predefined`, `Submenu`, `Check`, `Icon`");
    // The type is checked before the name, so a number gets a type error and not the list of
    // kinds.
    EXPECT_EQ(decode_menu_kind(json(3)).error(), "invalid type: integer `3`, expected a string");
}

TEST(MenuOptions, EveryMemberOptionalAndTypedWhenGiven) {
    auto empty = decode_menu_options(json::object());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->text);
    // Unlike a description, options are not matched against forms, so members that belong to
    // different kinds can stand side by side.
    auto full = decode_menu_options(json::parse(
        R"({"id": "i", "text": "t", "enabled": false, "checked": true, "accelerator": "Ctrl+A",
            "item": "Cut", "icon": "Folder", "items": [{"text": "x"}]})"));
    ASSERT_TRUE(full) << full.error();
    EXPECT_EQ(full->enabled, false);
    EXPECT_EQ(full->items->size(), 1u);
    auto wrong = decode_menu_options(json::parse(R"({"text": 5})"));
    ASSERT_FALSE(wrong);
    // Here the error does name the member and the reason, since there is no other form to fall
    // back on.
    EXPECT_EQ(wrong.error(), "`text`: invalid type: integer `5`, expected a string");
    EXPECT_FALSE(decode_menu_options(json::parse(R"({"items": [5]})")));
}

TEST(PopupPosition, PhysicalAndLogicalAsObjectsOrPairs) {
    // Physical coordinates are whole numbers and may be negative; logical ones may have fractions
    // or an exponent, so 1e3 is read as 1000.
    const struct {
        const char* json;
        PopupPosition::Unit unit;
        double x;
        double y;
    } cases[] = {
        {R"({"Physical": {"x": 10, "y": -20}})", PopupPosition::Unit::Physical, 10, -20},
        {R"({"Physical": [3, 4]})", PopupPosition::Unit::Physical, 3, 4},
        {R"({"Logical": {"x": 1.5, "y": 2}})", PopupPosition::Unit::Logical, 1.5, 2},
        {R"({"Logical": [0.25, 1e3]})", PopupPosition::Unit::Logical, 0.25, 1000},
    };
    for (const auto& c : cases) {
        auto position = decode_popup_position(json::parse(c.json));
        ASSERT_TRUE(position) << c.json << ": " << position.error();
        EXPECT_EQ(position->unit, c.unit) << c.json;
        EXPECT_EQ(position->x, c.x) << c.json;
        EXPECT_EQ(position->y, c.y) << c.json;
    }
    // Refused are a fraction or 3000000000 as a physical coordinate, which is beyond a signed
    // 32-bit integer, a missing coordinate, an unknown unit, two units at once, no unit, a
    // coordinate in quotes and a null.
    for (const char* text :
         {R"({"Physical": {"x": 1.5, "y": 2}})", R"({"Physical": [3000000000, 4]})",
          R"({"Physical": [1]})", R"({"Logical": {"x": 1}})", R"({"Screen": [1, 2]})",
          R"({"Physical": [1, 2], "Logical": [1, 2]})", R"([1, 2])", R"({"Logical": ["1", 2]})",
          R"({"Logical": null})"}) {
        EXPECT_FALSE(decode_popup_position(json::parse(text))) << text;
    }
}

} // namespace
} // namespace studio::commands
