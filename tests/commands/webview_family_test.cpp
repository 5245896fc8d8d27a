/*
 * Checks the commands that tell a page where its web views are and how large, and the script that
 * turns `window.print()` into a command. The fixture places two web views in a fake desktop, and
 * `call` sends one command through the family and returns the JSON or the error as text. The
 * script test needs no desktop: it runs the page script in a script engine with a recording
 * `invoke`.
 */
#include "commands/webview_family.h"
#include "family_call.h"
#include "script_engine.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using nlohmann::json;

class WebviewFamilyTest : public ::testing::Test {
  protected:
    WebviewFamilyTest() {
        // Each entry is the window's label, then the position and the size. `side` sits in a
        // window with another name, so swapped labels would show in the list of web views.
        m_parts.web_views.placed["main"] = {"main", {{0, 27}, {800, 573}}};
        m_parts.web_views.placed["side"] = {"tools", {{5, 6}, {7, 8}}};
    }

    std::string call(std::string command, json body = json::object()) {
        return testing::call_family(*m_family, std::move(command), std::move(body), m_desktop);
    }

    testing::FakeDesktopParts m_parts;
    // Built from `m_parts`, so it has to be declared after it. The constructor body places the web
    // views later still, and the calls see them because the desktop refers to the parts.
    platform::Desktop m_desktop = m_parts.desktop();
    std::unique_ptr<bridge::CommandFamily> m_family = make_webview_family();
};

TEST_F(WebviewFamilyTest, AnswersForTheTargetWebView) {
    const std::vector<std::tuple<std::string, json, std::string>> table = {
        {"webview_size", json::object(), R"({"width":800,"height":573})"},
        {"webview_position", json::object(), R"({"x":0,"y":27})"},
        {"webview_position", {{"label", ""}}, R"({"x":0,"y":27})"},
        {"webview_position", {{"label", nullptr}}, R"({"x":0,"y":27})"},
        {"webview_size", {{"label", "side"}}, R"({"width":7,"height":8})"},
        {"webview_position", {{"label", "other"}}, "error: webview not found"},
        {"webview_size", {{"label", "Main"}}, "error: webview not found"},
        {"webview_size",
         {{"label", true}},
         "error: invalid args `label` for command `webview_size`: invalid type: boolean `true`, "
         "expected a string"},
    };
    // A missing, null or empty label means `main`. Labels are compared by case, so `Main` is not
    // found, and a label that is not a string is an argument error instead of a failed lookup.
    for (const auto& [command, body, expected] : table) {
        EXPECT_EQ(call(command, body), expected) << command << " " << body;
    }
}

// The list needs no target, so a label that names no web view does not make it fail.
TEST_F(WebviewFamilyTest, ListsEveryWebViewWithItsWindow) {
    EXPECT_EQ(
        call("get_all_webviews", {{"label", "ignored"}}),
        R"([{"window_label":"main","label":"main"},{"window_label":"tools","label":"side"}])");
}

TEST_F(WebviewFamilyTest, ServesOnlyWhatItAnswers) {
    // Granted, but answered "Command {} not found" by the registry, and nothing opens.
    EXPECT_FALSE(m_family->serves("internal_toggle_devtools"));
    EXPECT_FALSE(m_family->serves("print"));
}

TEST(WebviewFamily, PageScriptSendsPrintToTheFamily) {
    bridge::testing::ScriptEngine engine;
    // `invoke` has to exist before `print()` is called. It returns a marker text, which shows that
    // `print()` hands the result of `invoke` back to the page.
    engine.run("globalThis.invoked = [];"
               "window.__SHELL_INTERNALS__ = { invoke: (command) => { invoked.push(command);"
               " return 'promise'; } };");
    EXPECT_EQ(engine.run("(function () {" + make_webview_family()->page_script() + "})();"), "");
    EXPECT_EQ(engine.text_of("window.print()"), "promise");
    EXPECT_EQ(engine.text_of("invoked.join(' ')"), "plugin:webview|print");
}

} // namespace
} // namespace studio::commands
