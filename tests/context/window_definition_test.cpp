/*
 * Checks parse_window_definition(), which turns the JSON text of one window into a WindowRecord or
 * an error message. The tests go from the accepted key names and defaults, through each kind of
 * value, to the refusals and their wording. parse_ok() and parse_error() wrap the call: each
 * records a failure if the outcome is not the expected one and returns something harmless so the
 * test can go on. Several tests compare whole records, so a new field with a different default
 * shows up there. make_main_window_record() is checked against the same defaults.
 */
#include "context/window_definition.h"

#include <gtest/gtest.h>
#include <set>

namespace studio::context {
namespace {

WindowRecord parse_ok(std::string_view text) {
    auto record = parse_window_definition(text);
    EXPECT_TRUE(record.ok()) << text << ": " << (record.ok() ? "" : record.error());
    // After a refusal, a default record is returned, so later checks in the test still run and
    // report their own differences.
    return record.ok() ? std::move(record).value() : WindowRecord{};
}

std::string parse_error(std::string_view text) {
    const auto record = parse_window_definition(text);
    EXPECT_FALSE(record.ok()) << text;
    // If the text was accepted after all, there is no error to read; the empty string then fails
    // the caller's comparison as well.
    return record.ok() ? std::string() : record.error();
}

TEST(WindowDefinition, AcceptsNinetySevenDistinctKeyNames) {
    const auto keys = window_definition_keys();
    EXPECT_EQ(keys.size(), 97u);
    // A set drops repeats, so an equal size proves that no name is listed twice.
    EXPECT_EQ(std::set<std::string_view>(keys.begin(), keys.end()).size(), 97u);
    EXPECT_EQ(keys.front(), "label");
    // Every name is accepted on its own (null is a valid value only for optional keys,
    // so each is given a value of the right type by trying the usual ones).
    for (const auto key : keys) {
        SCOPED_TRACE(key);
        const std::string name(key);
        bool accepted = false;
        for (const auto* value :
             {"true", "1", "\"main\"", "null", "\"light\"", "\"visible\"", "\"default\"",
              "\"disabled\"", "{\"x\":1,\"y\":2}", "{\"effects\":[]}", "\"#ffffff\"",
              "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]"}) {
            // Each key is tried as the single member of an object. Once a value fits, the short
            // circuit skips the remaining parses. The 16-number array is there for the data store
            // identifier, which takes exactly 16 bytes.
            accepted = accepted || parse_window_definition("{\"" + name + "\":" + value + "}").ok();
        }
        EXPECT_TRUE(accepted);
    }
}

TEST(WindowDefinition, AnEmptyDefinitionHasEveryDefault) {
    // Ties the parser to the struct: keys left out must give the same values as the member
    // initialisers of WindowRecord.
    EXPECT_EQ(parse_ok("{}"), WindowRecord{});
    const WindowRecord defaults;
    EXPECT_EQ(defaults.label, "main");
    EXPECT_EQ(defaults.url, WebviewAddress{AppPath{"index.html"}});
    EXPECT_EQ(defaults.width, 800);
    EXPECT_EQ(defaults.height, 600);
    EXPECT_TRUE(defaults.create && defaults.drag_drop_enabled && defaults.resizable &&
                defaults.shadow && defaults.allow_link_preview &&
                defaults.general_autofill_enabled);
    EXPECT_FALSE(defaults.center || defaults.fullscreen || defaults.incognito ||
                 defaults.disable_input_accessory_view);
    EXPECT_EQ(defaults.title.size(), 9u);
}

TEST(WindowDefinition, TheMainRecordDiffersOnlyInTitleAndUserAgent) {
    // Starting from the defaults and changing two fields means that any other difference in the
    // main record fails the comparison.
    WindowRecord expected;
    expected.title = "Tolvenique";
    expected.user_agent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                          "like Gecko) Chrome/120.0.0.0 Safari/537.36";
    // The text is joined from two literals; the length shows that no character was lost or added
    // at the seam.
    EXPECT_EQ(expected.user_agent->size(), 111u);
    EXPECT_EQ(make_main_window_record(), expected);
}

TEST(WindowDefinition, ReadsMixedFormsAndEveryKindOfValue) {
    // Keys are accepted in camelCase and in hyphenated form, mixed freely within one object, and
    // `disable_input_accessory_view` also with underscores. An explicit null for an optional key,
    // as with `windowClassname`, leaves the field unset.
    const WindowRecord record = parse_ok(R"({
        "label": "tools/1",
        "minWidth": 320, "max-width": 1920.5, "min-height": 200,
        "user-agent": "UA", "alwaysOnTop": true, "skip-taskbar": true,
        "disable_input_accessory_view": true,
        "x": -10, "y": 20,
        "preventOverflow": {"width": 5, "height": 6},
        "theme": "dark", "title-bar-style": "overlay",
        "trafficLightPosition": {"x": 1, "y": 2},
        "windowEffects": {"effects": ["blur"], "state": "active", "radius": 4, "color": [1, 2, 3]},
        "parent": "main",
        "proxy-url": "http://proxy.example:3128",
        "devtools": false,
        "backgroundColor": "#10203040",
        "backgroundThrottling": "suspend",
        "dataDirectory": "/tmp/data",
        "dataStoreIdentifier": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,255],
        "scrollBarStyle": "fluentOverlay",
        "windowClassname": null
    })");
    EXPECT_EQ(record.label, "tools/1");
    EXPECT_EQ(record.min_width, 320);
    EXPECT_EQ(record.max_width, 1920.5);
    EXPECT_EQ(record.min_height, 200);
    // `max-height` is not given, so the field stays empty although the other three limits are set.
    EXPECT_FALSE(record.max_height);
    EXPECT_EQ(record.user_agent, "UA");
    EXPECT_TRUE(record.always_on_top);
    EXPECT_TRUE(record.skip_taskbar);
    EXPECT_TRUE(record.disable_input_accessory_view);
    EXPECT_EQ(record.x, -10);
    EXPECT_EQ(record.y, 20);
    // The round brackets keep the comma inside one macro argument, since braces do not group for
    // the preprocessor. The same holds for the position and colour comparisons below.
    EXPECT_EQ(record.prevent_overflow, PreventOverflow{(LogicalSize{5, 6})});
    EXPECT_EQ(record.theme, Theme::Dark);
    EXPECT_EQ(record.title_bar_style, TitleBarStyle::Overlay);
    EXPECT_EQ(record.traffic_light_position, (LogicalPosition{1, 2}));
    ASSERT_TRUE(record.window_effects);
    EXPECT_EQ(record.window_effects->effects, std::vector<std::string>{"blur"});
    EXPECT_EQ(record.window_effects->state, EffectState::Active);
    EXPECT_EQ(record.window_effects->radius, 4);
    // An array of three numbers leaves out alpha, which then becomes 255, fully opaque.
    EXPECT_EQ(record.window_effects->color, (Color{1, 2, 3, 255}));
    EXPECT_EQ(record.parent, "main");
    ASSERT_TRUE(record.proxy_url);
    // The URL is stored parsed, so href() returns the normalised form with a slash added after the
    // port.
    EXPECT_EQ(record.proxy_url->href(), "http://proxy.example:3128/");
    EXPECT_EQ(record.devtools, false);
    // Eight hexadecimal digits are read in pairs as red, green, blue and alpha: `40` is the alpha
    // of 0x40.
    EXPECT_EQ(record.background_color, (Color{0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(record.background_throttling, BackgroundThrottling::Suspend);
    EXPECT_EQ(record.data_directory, std::filesystem::path("/tmp/data"));
    ASSERT_TRUE(record.data_store_identifier);
    // Index 15 is the last of the 16 bytes, and 255 is the largest value a byte can hold.
    EXPECT_EQ((*record.data_store_identifier)[15], 255);
    EXPECT_EQ(record.scroll_bar_style, ScrollBarStyle::FluentOverlay);
    EXPECT_FALSE(record.window_classname);
}

TEST(WindowDefinition, ReadsColourForms) {
    // In the short forms each digit is doubled: `1` becomes 0x11, and a fourth digit gives alpha,
    // so `#1234` ends in 0x44. Without an alpha part the colour is opaque. Upper and lower case
    // digits may be mixed.
    const std::pair<std::string_view, Color> cases[] = {
        {R"("#fff")", {255, 255, 255, 255}},
        {R"("#1234")", {0x11, 0x22, 0x33, 0x44}},
        {R"("#A0b0C0")", {0xa0, 0xb0, 0xc0, 255}},
        {"[1, 2, 3, 4]", {1, 2, 3, 4}},
    };
    for (const auto& [value, colour] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(parse_ok("{\"backgroundColor\":" + std::string(value) + "}").background_color,
                  colour);
    }
}

TEST(WindowDefinition, SortsTheThreeFormsOfAddress) {
    // The `auto` return type yields a copy of the address, which therefore outlives the temporary
    // record it is taken from.
    const auto address = [](std::string_view text) {
        return parse_ok("{\"url\":" + std::string(text) + "}").url;
    };
    const WebviewAddress path = address(R"("sub/page.html")");
    ASSERT_TRUE(std::holds_alternative<AppPath>(path));
    EXPECT_EQ(std::get<AppPath>(path).path, "sub/page.html");

    const WebviewAddress external = address(R"("https://example.com/a")");
    ASSERT_TRUE(std::holds_alternative<ExternalUrl>(external));
    EXPECT_EQ(std::get<ExternalUrl>(external).url.href(), "https://example.com/a");
    // The scheme is compared without regard to case, so upper-case HTTP is still external and not
    // custom.
    EXPECT_TRUE(std::holds_alternative<ExternalUrl>(address(R"("HTTP://example.com")")));

    const WebviewAddress custom = address(R"("shell://localhost/x")");
    ASSERT_TRUE(std::holds_alternative<CustomSchemeUrl>(custom));
    EXPECT_EQ(std::get<CustomSchemeUrl>(custom).url.href(), "shell://localhost/x");
    // A data URL is accepted at this stage as a custom one; it is resolve_start_address() that
    // refuses it.
    EXPECT_TRUE(std::holds_alternative<CustomSchemeUrl>(address(R"("data:text/plain,x")")));
    // Text without a scheme is an application path, even when it starts with a slash or is empty.
    EXPECT_TRUE(std::holds_alternative<AppPath>(address(R"("/absolute/path")")));
    EXPECT_TRUE(std::holds_alternative<AppPath>(address(R"("")")));
}

TEST(WindowDefinition, RefusesAnUnknownKeyNamingItAndTheAcceptedKeys) {
    const std::string error = parse_error(R"({"title": "x", "colour": "red", "zzz": 1})");
    // The message names the key as written and lists the accepted ones in the order of
    // window_definition_keys(), from `label` to the last.
    EXPECT_TRUE(error.starts_with("unknown window definition key `colour`, expected one of "
                                  "`label`, `create`, `url`, `userAgent`, "))
        << error;
    for (const auto key : window_definition_keys()) {
        // The backquotes are part of the search, so `width` is not found merely because
        // `max-width` contains it.
        EXPECT_NE(error.find("`" + std::string(key) + "`"), std::string::npos) << key;
    }
    EXPECT_TRUE(error.ends_with("`general-autofill-enabled`")) << error;
    // With two unknown keys in the text, the first one is reported and the second is not
    // mentioned.
    EXPECT_EQ(error.find("zzz"), std::string::npos);
}

TEST(WindowDefinition, RefusesDuplicateKeys) {
    // Two spellings of one key count as a duplicate, and the message names the later spelling
    // first and then the earlier one. Nested objects are covered too, with a more general message.
    // A repeated unknown key is reported as a duplicate, so that check takes precedence over the
    // one for unknown names.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"title": "a", "title": "b"})", "duplicate window definition key `title`"},
        {R"({"minWidth": 1, "min-width": 2})",
         "duplicate window definition key `min-width` (also given as `minWidth`)"},
        {R"({"disable-input-accessory-view": true, "disable_input_accessory_view": true})",
         "duplicate window definition key `disable_input_accessory_view` (also given as "
         "`disable-input-accessory-view`)"},
        {R"({"preventOverflow": {"width": 1, "width": 2, "height": 3}})",
         "duplicate key `width` in a window definition"},
        {R"({"unknown": 1, "unknown": 2})", "duplicate window definition key `unknown`"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_error(text), message);
    }
}

TEST(WindowDefinition, RefusesValuesOfTheWrongType) {
    // Values are not converted: "800" is no number and 1 is no boolean. Messages repeat the key in
    // the spelling that was used. A wrong type adds `found` and the type, whereas a string outside
    // a fixed list just gets the list. Colours fail in two ways: `#12345` has an unsupported
    // length, while `#gg0000` has a valid length but bad digits. Colour numbers are neither
    // clamped nor rounded, so 256 and 1.5 are refused.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"url": 5})",
         "invalid value for window definition key `url`: expected a string, found number"},
        {R"({"url": null})",
         "invalid value for window definition key `url`: expected a string, found null"},
        {R"({"url": ["a"]})",
         "invalid value for window definition key `url`: expected a string, found array"},
        {R"({"width": "800"})",
         "invalid value for window definition key `width`: expected a number, found string"},
        {R"({"resizable": 1})",
         "invalid value for window definition key `resizable`: expected a boolean, found number"},
        {R"({"max-height": true})",
         "invalid value for window definition key `max-height`: expected a number, found boolean"},
        {R"({"title": null})",
         "invalid value for window definition key `title`: expected a string, found null"},
        {R"({"theme": "blue"})",
         "invalid value for window definition key `theme`: expected one of \"light\", \"dark\""},
        {R"({"titleBarStyle": 1})",
         "invalid value for window definition key `titleBarStyle`: expected one of \"visible\", "
         "\"transparent\", \"overlay\", found number"},
        {R"({"prevent-overflow": "yes"})",
         "invalid value for window definition key `prevent-overflow`: expected a boolean or an "
         "object with `width` and `height`, found string"},
        {R"({"preventOverflow": {"width": 1}})",
         "invalid value for window definition key `preventOverflow`: missing key `height`"},
        {R"({"trafficLightPosition": {"x": 1, "y": 2, "z": 3}})",
         "invalid value for window definition key `trafficLightPosition`: unknown key `z`"},
        {R"({"backgroundColor": "#12345"})",
         "invalid value for window definition key `backgroundColor`: expected a colour like "
         "\"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"backgroundColor": "#gg0000"})",
         "invalid value for window definition key `backgroundColor`: \"#gg0000\" is not a "
         "hexadecimal colour"},
        {R"({"backgroundColor": [256, 0, 0]})",
         "invalid value for window definition key `backgroundColor`: expected an integer from 0 "
         "to 255, found 256"},
        {R"({"backgroundColor": [1.5, 0, 0]})",
         "invalid value for window definition key `backgroundColor`: expected an integer from 0 "
         "to 255, found 1.5"},
        {R"({"dataStoreIdentifier": [1, 2]})",
         "invalid value for window definition key `dataStoreIdentifier`: expected an array of 16 "
         "bytes, found array"},
        {R"({"proxyUrl": "not a url"})",
         "invalid value for window definition key `proxyUrl`: invalid URL"},
        {R"({"windowEffects": {"state": "active"}})",
         "invalid value for window definition key `windowEffects`: missing key `effects`"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_error(text), message);
    }
}

TEST(WindowDefinition, AppliesTheLabelRuleToLabelAndParent) {
    const std::string message =
        "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.";
    // Both keys give the bare text of the label rule, without the `invalid value for` prefix, so
    // the message does not tell which of the two was wrong.
    EXPECT_EQ(parse_error(R"({"label": "my window"})"), message);
    EXPECT_EQ(parse_error(R"({"parent": "a.b"})"), message);
    EXPECT_EQ(parse_ok(R"({"label": "fenêtre_1"})").label, "fenêtre_1");
}

TEST(WindowDefinition, RefusesMalformedInputWithoutCrashing) {
    // 100000 opening and as many closing brackets are well-formed JSON, so it is the limit of 32
    // levels that refuses them.
    const std::string deep_array = std::string(100000, '[') + std::string(100000, ']');
    std::string deep_object;
    for (int i = 0; i < 10000; ++i) {
        // These objects are never closed. The expected message is still the one about depth, so
        // the limit has to act while reading, before the end of the text is reached.
        deep_object += R"({"a":)";
    }
    // Syntax errors are compared by prefix, which leaves the detail after it free to change. 1e999
    // is too large for a double and is refused rather than turned into infinity, and the byte 0xFF
    // never occurs in UTF-8. Well-formed JSON that is not an object gets a separate message naming
    // its type.
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "invalid window definition JSON: "},
        {"{", "invalid window definition JSON: "},
        {R"({"title": "x",})", "invalid window definition JSON: "},
        {"{} {}", "invalid window definition JSON: "},
        {"{\"title\": \"\xff\"}", "invalid window definition JSON: "},
        {R"({"width": 1e999})", "invalid window definition JSON: "},
        {"[]", "a window definition must be a JSON object, found array"},
        {"null", "a window definition must be a JSON object, found null"},
        {"\"main\"", "a window definition must be a JSON object, found string"},
        {deep_array, "invalid window definition JSON: nested deeper than 32 levels"},
        {"{\"windowEffects\":" + deep_object, "invalid window definition JSON: nested deeper"},
    };
    for (const auto& [text, prefix] : cases) {
        // The nested array is 200000 characters long; cutting the trace keeps a failure report
        // readable.
        SCOPED_TRACE(text.substr(0, 40));
        const std::string error = parse_error(text);
        EXPECT_TRUE(error.starts_with(prefix)) << error;
    }
}

TEST(WindowDefinition, AcceptsLargeButFiniteNumbers) {
    // 1e308 lies just under the largest double. The height is 2^64 - 1, which a double cannot hold
    // exactly; it rounds to 2^64, and so does the literal in the comparison, so the two are equal.
    const WindowRecord record = parse_ok(R"({"width": 1e308, "height": 18446744073709551615})");
    EXPECT_EQ(record.width, 1e308);
    EXPECT_EQ(record.height, 18446744073709551615.0);
}

} // namespace
} // namespace studio::context
