/*
 * Runs pairs of listener and emission targets through hears and hears_window, then takes targets
 * through their JSON form in both directions. The matching tests build their inputs with the
 * target helper, while the JSON tests start from text and compare the output, or the error
 * message, as whole strings. The cases share no state, so their order does not matter.
 */
#include "bridge/event_target.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

using Kind = EventTargetKind;

// The label is stored whatever the kind is, so a test may hand one to Any or App, as the table
// below does.
EventTarget target(Kind kind, std::string label = {}) {
    return EventTarget{kind, std::move(label)};
}

TEST(EventTarget, ListenersHearTheEmissionsTheirKindMatches) {
    // Rows: the listener's kind (all with label "main" where they take one); columns: emissions
    // aimed at Any, App, AnyLabel, Window, Webview and WebviewWindow "main".
    const std::vector<Kind> emissions = {Kind::Any,    Kind::App,     Kind::AnyLabel,
                                         Kind::Window, Kind::Webview, Kind::WebviewWindow};
    // One digit stands for one emission in the order above: "101100" means a Window listener hears
    // Any, AnyLabel and Window, but not App, Webview or WebviewWindow. The table is symmetric, so
    // a change to one cell needs its mirror cell changed too.
    const std::vector<std::pair<Kind, std::string>> table = {
        {Kind::Any, "111111"},    {Kind::App, "110000"},     {Kind::AnyLabel, "101111"},
        {Kind::Window, "101100"}, {Kind::Webview, "101010"}, {Kind::WebviewWindow, "101001"},
    };
    for (const auto& [listener, expected] : table) {
        std::string heard;
        for (Kind emission : emissions) {
            heard += hears(target(listener, "main"), target(emission, "main")) ? '1' : '0';
        }
        EXPECT_EQ(heard, expected) << to_json(target(listener, "main")).dump();
    }
}

TEST(EventTarget, LabelsMustAgree) {
    EXPECT_FALSE(hears(target(Kind::Window, "main"), target(Kind::Window, "other")));
    // AnyLabel leaves the kind open but not the label: "main" does not hear "other".
    EXPECT_FALSE(hears(target(Kind::AnyLabel, "main"), target(Kind::Webview, "other")));
    EXPECT_TRUE(hears(target(Kind::Any), target(Kind::Window, "other")));
}

TEST(EventTarget, WindowEventsReachTheWindowAndEveryone) {
    EXPECT_TRUE(hears_window(target(Kind::Any), "main"));
    EXPECT_TRUE(hears_window(target(Kind::Window, "main"), "main"));
    EXPECT_TRUE(hears_window(target(Kind::WebviewWindow, "main"), "main"));
    // Window events are stricter than hears: in the table above an AnyLabel listener hears a
    // Window emission with its label, yet here it gets nothing.
    EXPECT_FALSE(hears_window(target(Kind::AnyLabel, "main"), "main"));
    EXPECT_FALSE(hears_window(target(Kind::Webview, "main"), "main"));
    EXPECT_FALSE(hears_window(target(Kind::App), "main"));
    EXPECT_FALSE(hears_window(target(Kind::Window, "other"), "main"));
    // Any hears the window's events without naming the window, so hears_window and names_window
    // must differ for it.
    EXPECT_FALSE(names_window(target(Kind::Any), "main"));
}

TEST(EventTarget, ReadsEveryKindAndWritesItBack) {
    // The texts are compact, with kind before label, because the result is compared with them as
    // text. An empty label must still be written out.
    for (const char* text :
         {R"({"kind":"Any"})", R"({"kind":"App"})", R"({"kind":"AnyLabel","label":"main"})",
          R"({"kind":"Window","label":"main"})", R"({"kind":"Webview","label":"a/b"})",
          R"({"kind":"WebviewWindow","label":""})"}) {
        Result<EventTarget> read = from_json<EventTarget>(nlohmann::json::parse(text));
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(to_json(*read).dump(), text);
    }
    // A label where none is taken is ignored.
    EXPECT_EQ(from_json<EventTarget>(nlohmann::json::parse(R"({"kind":"Any","label":"x"})"))->label,
              "");
}

TEST(EventTarget, BadTargetsFailWithTheConvertersMessages) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {R"({"label":"main"})", "missing field `kind`"},
        {R"({"kind":"Window"})", "missing field `label`"},
        {R"({"kind":"window","label":"main"})",
         "unknown variant `window`, expected one of `Any`, `AnyLabel`, `App`, `Window`, "
         "`Webview`, `WebviewWindow`"},
        {R"({"kind":3})", "invalid type: integer `3`, expected variant identifier"},
        {R"({"kind":"Window","label":5})", "invalid type: integer `5`, expected a string"},
        {R"("Any")", R"(invalid type: string "Any", expected internally tagged enum EventTarget)"},
        {R"(null)", "invalid type: null, expected internally tagged enum EventTarget"},
    };
    for (const auto& [text, message] : table) {
        Result<EventTarget> read = from_json<EventTarget>(nlohmann::json::parse(text));
        // Reading must fail before error() is looked at, so a target that parses ends the test
        // here.
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error(), message) << text;
    }
}

} // namespace
} // namespace studio::bridge
