/*
 * Drives window events, file drags, close requests and window destruction through Lifecycle into
 * PageEvents, then compares the scripts the fake web views recorded with those
 * bridge::delivery_script builds. Tests make a fresh Window, register page listeners, trigger an
 * event and read the scripts back. Listener ids start at 0 in a new Window and follow the order of
 * the listen calls, so the id lists in the expectations name listeners by that order. The two
 * creation events are called on PageEvents directly, without passing through Lifecycle.
 */
#include "bridge/event_scripts.h"
#include "shell/lifecycle.h"
#include "shell/page_events.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>

namespace studio::shell {
namespace {

using Kind = bridge::EventTargetKind;

// This id and document number 1 have to agree with the document the Window constructor shows,
// since page listeners are registered under studio_document.
const platform::WebViewId web_view{1};
const platform::DocumentHandle studio_document{web_view, platform::DocumentNumber{1}};

// Window "main" with the shell's page events as its listener, and one page that listens.
struct Window {
    // Members are built in this order and each of the next two is handed the one before it, so
    // web_views has to stay ahead of events and events ahead of page_events.
    studio::testing::FakeWebViews web_views;
    bridge::EventBus events{web_views};
    PageEvents page_events{events};
    Lifecycle lifecycle;

    // Document 1 is shown before a test can register a listener for it. The window is opened under
    // "main" before its listener is added, and the tests use that same label in their events and
    // targets.
    Window() {
        web_views.show(web_view, 1);
        lifecycle.window_opened("main");
        // The lambda captures this, so a Window must stay where it was built while lifecycle can
        // still call it. The prevent handle is passed on to page_events, which is how a listening
        // page can influence the outcome of a close.
        lifecycle.add_window_listener(
            "main", [this](const platform::WindowEvent& event, platform::PreventHandle& prevent) {
                page_events.window_event(event, prevent);
            });
    }
    // Takes the next id from the bus on every call: the first listener of a Window gets 0, the
    // second 1, and so on. Changing the order of calls in a test therefore changes the ids it must
    // expect.
    void listen(const std::string& event, bridge::EventTarget target) {
        events.add_page_listener(studio_document, event, std::move(target),
                                 events.next_listener_id());
    }
    std::vector<std::string> scripts() const { return web_views.scripts(); }
};

// Of the four listeners, those for Window "main" (0), Any (2) and WebviewWindow "main" (3) hear a
// window event, while AnyLabel "main" (1) does not. All the hearers share a single script, so the
// expected vector has one element.
TEST(PageEvents, WindowEventsCarryTheirPayloadsToWindowListeners) {
    struct Case {
        platform::WindowEvent event;
        std::string name;
        std::string payload;
    };
    // Sizes and positions stay whole numbers in the payload, while the scale factor is written as
    // a floating-point number: 2 becomes 2.0. Events without data carry null.
    const std::vector<Case> table = {
        {{"main", platform::WindowEventKind::Resized, platform::PhysicalSize{1600, 1200}},
         "shell://resize",
         R"({"width":1600,"height":1200})"},
        {{"main", platform::WindowEventKind::Moved, platform::PhysicalPosition{-5, 40}},
         "shell://move",
         R"({"x":-5,"y":40})"},
        {{"main", platform::WindowEventKind::Focused}, "shell://focus", "null"},
        {{"main", platform::WindowEventKind::Unfocused}, "shell://blur", "null"},
        {{"main", platform::WindowEventKind::ScaleFactorChanged,
          platform::ScaleChange{2, {1600, 1200}}},
         "shell://scale-change",
         R"({"scaleFactor":2.0,"size":{"width":1600,"height":1200}})"},
        {{"main", platform::WindowEventKind::ThemeChanged, platform::Theme::Dark},
         "shell://theme-changed",
         R"("dark")"},
        {{"main", platform::WindowEventKind::ThemeChanged, platform::Theme::Light},
         "shell://theme-changed",
         R"("light")"},
    };
    for (const Case& test : table) {
        // A new Window for each row restarts the ids at 0 and leaves no scripts from the row
        // before.
        Window window;
        window.listen(test.name, {Kind::Window, "main"});
        window.listen(test.name, {Kind::AnyLabel, "main"});
        window.listen(test.name, {Kind::Any, ""});
        window.listen(test.name, {Kind::WebviewWindow, "main"});
        window.lifecycle.window_event(test.event);
        EXPECT_EQ(window.scripts(), std::vector<std::string>{bridge::delivery_script(
                                        test.name, test.payload, {0, 2, 3})})
            << test.name;
    }
}

// Drags are matched differently from other window events: AnyLabel "main" (0) and Webview "main"
// (1) hear them, whereas App (2) and a Window with another label (3) do not.
TEST(PageEvents, FileDragsReachEverythingThatBearsTheLabel) {
    // The payload depends on the phase. Enter and Drop carry paths and position, even when the
    // path list is empty. Over carries the position alone, so "/ignored" must not appear, and
    // Leave carries null although the drag has a position of 9, 9.
    const std::vector<std::pair<platform::FileDrag, std::pair<std::string, std::string>>> table = {
        {{platform::DragPhase::Enter, {"/tmp/a b.txt", "/x"}, 120, 7.5},
         {"shell://drag-enter",
          R"({"paths":["/tmp/a b.txt","/x"],"position":{"x":120.0,"y":7.5}})"}},
        {{platform::DragPhase::Over, {"/ignored"}, 3, 4},
         {"shell://drag-over", R"({"position":{"x":3.0,"y":4.0}})"}},
        {{platform::DragPhase::Drop, {}, 0, 0},
         {"shell://drag-drop", R"({"paths":[],"position":{"x":0.0,"y":0.0}})"}},
        {{platform::DragPhase::Leave, {}, 9, 9}, {"shell://drag-leave", "null"}},
    };
    for (const auto& [drag, expected] : table) {
        Window window;
        window.listen(expected.first, {Kind::AnyLabel, "main"});
        window.listen(expected.first, {Kind::Webview, "main"});
        window.listen(expected.first, {Kind::App, ""});
        window.listen(expected.first, {Kind::Window, "other"});
        window.lifecycle.window_event({"main", platform::WindowEventKind::DragDrop, drag});
        EXPECT_EQ(window.scripts(), std::vector<std::string>{bridge::delivery_script(
                                        expected.first, expected.second, {0, 1})});
    }
}

// Hearing the request and holding the window open are separate matters: Any hears window events in
// the first table, yet here its window closes. Only the Window and WebviewWindow targets that name
// "main" give KeepOpen.
TEST(PageEvents, OnlyAListenerNamingTheWindowHoldsItsClose) {
    const std::vector<std::pair<bridge::EventTarget, Lifecycle::CloseDecision>> table = {
        {{Kind::Window, "main"}, Lifecycle::CloseDecision::KeepOpen},
        {{Kind::WebviewWindow, "main"}, Lifecycle::CloseDecision::KeepOpen},
        {{Kind::Any, ""}, Lifecycle::CloseDecision::Close},
        {{Kind::AnyLabel, "main"}, Lifecycle::CloseDecision::Close},
        {{Kind::Webview, "main"}, Lifecycle::CloseDecision::Close},
        {{Kind::Window, "other"}, Lifecycle::CloseDecision::Close},
    };
    for (const auto& [target, decision] : table) {
        Window window;
        window.listen("shell://close-requested", target);
        // This listener names the window but waits for another event, so it must neither hold the
        // close nor show up in the script. It would turn the Close rows into KeepOpen if event
        // names were matched by prefix.
        window.listen("shell://close-requested-later", {Kind::Window, "main"});
        EXPECT_EQ(window.lifecycle.close_requested("main"), decision)
            << bridge::to_json(target).dump();
        // The request is sent to the page even when nobody hears it. For Window "other" the
        // expected script is still there, with an empty id list.
        const bool heard = bridge::hears_window(target, "main");
        EXPECT_EQ(window.scripts(),
                  std::vector<std::string>{bridge::delivery_script(
                      "shell://close-requested", "null",
                      heard ? std::vector<std::uint32_t>{0} : std::vector<std::uint32_t>{})});
    }
}

// A page that held the close and was then navigated away from holds nothing: the next page
// did not ask, and the window manager's close button works again.
TEST(PageEvents, TheCloseIsHeldOnlyByTheDocumentShownNow) {
    Window window;
    window.listen("shell://close-requested", {Kind::Window, "main"});
    // Document 2 replaces the one the listener was registered under. Unlike an unheard request on
    // the listening document, this leaves no script at all.
    window.web_views.show(web_view, 2);
    EXPECT_EQ(window.lifecycle.close_requested("main"), Lifecycle::CloseDecision::Close);
    EXPECT_EQ(window.scripts(), std::vector<std::string>{});
}

// Creation events reach listeners whatever label they name: Webview "x" hears about "second". The
// scripts come in the order of the calls below, not of registration, hence the ids 1, 2, 0.
TEST(PageEvents, TheDestroyedWindowsEventAndCreationsReachOtherListeners) {
    Window window;
    window.listen("shell://destroyed", {Kind::Window, "main"});
    window.listen("shell://window-created", {Kind::App, ""});
    window.listen("shell://webview-created", {Kind::Webview, "x"});
    window.page_events.window_created("second");
    window.page_events.web_view_created("second");
    window.lifecycle.window_destroyed("main");
    EXPECT_EQ(window.scripts(),
              (std::vector<std::string>{
                  bridge::delivery_script("shell://window-created", R"({"label":"second"})", {1}),
                  bridge::delivery_script("shell://webview-created", R"({"label":"second"})", {2}),
                  bridge::delivery_script("shell://destroyed", "null", {0})}));
}

} // namespace
} // namespace studio::shell
