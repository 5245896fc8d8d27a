/*
 * Registers page listeners on an EventBus over fake web views and reads the scripts that emit runs
 * there. A listener belongs to a document, an event name and a target, and its id comes from one
 * counter. emit runs one script in each web view that listens to the name, with the ids its
 * audience accepts, and a listener ends when it is removed or its document is no longer shown.
 * Scripts add up within a test, so later checks count the earlier ones too.
 */
#include "bridge/event_bus.h"
#include "bridge/event_scripts.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

using Kind = EventTargetKind;

const platform::DocumentHandle first{platform::WebViewId{1}, platform::DocumentNumber{1}};
const platform::DocumentHandle second{platform::WebViewId{2}, platform::DocumentNumber{1}};

struct Bus {
    studio::testing::FakeWebViews web_views;
    // Must stay below web_views: members are initialized in order of declaration, and the bus is
    // built from the fake.
    EventBus events{web_views};
    Bus() {
        web_views.show(first.web_view, 1);
        web_views.show(second.web_view, 1);
    }
    // Takes the next id and registers the listener under it. The id is returned because it is what
    // the delivery scripts list and what removal asks for.
    std::uint32_t listen(const platform::DocumentHandle& document, const std::string& event,
                         EventTarget target) {
        const std::uint32_t id = events.next_listener_id();
        events.add_page_listener(document, event, std::move(target), id);
        return id;
    }
};

TEST(EventBus, IdsComeFromOneCounterStartingAtZero) {
    Bus bus;
    EXPECT_EQ(bus.listen(first, "a", {}), 0u);
    EXPECT_EQ(bus.listen(second, "b", {}), 1u);
    // Documents and event names share the counter, so the second listener of the first document
    // gets 2, not 1.
    EXPECT_EQ(bus.listen(first, "b", {}), 2u);
}

TEST(EventBus, ABroadcastRunsOneDispatchInEachWebViewThatListens) {
    Bus bus;
    bus.listen(first, "a", {Kind::Window, "main"});
    bus.listen(first, "a", {});
    bus.listen(second, "a", {Kind::App, ""});
    bus.listen(second, "other", {});
    // Listeners 0 and 1 sit in the same web view and share one script. Listener 3 waits for
    // another name and appears in neither.
    bus.events.emit("a", everyone(), R"({"n":1})");
    EXPECT_EQ(bus.web_views.scripts(),
              (std::vector<std::string>{delivery_script("a", R"({"n":1})", {0, 1}),
                                        delivery_script("a", R"({"n":1})", {2})}));
}

TEST(EventBus, ATargetedEmissionListsOnlyMatchingIdsAndStillVisitsEveryListeningWebView) {
    Bus bus;
    bus.listen(first, "a", {Kind::Window, "main"});
    bus.listen(first, "a", {Kind::WebviewWindow, "main"});
    bus.listen(second, "a", {Kind::App, ""});
    // Listener 1 has the same label but another kind, so it is left out. The second web view has
    // no match and still gets a script, with an empty id list.
    bus.events.emit("a", aimed_at({Kind::Window, "main"}), "null");
    EXPECT_EQ(bus.web_views.scripts(),
              (std::vector<std::string>{delivery_script("a", "null", {0}),
                                        delivery_script("a", "null", {})}));
}

TEST(EventBus, RemovingAListenerStopsItsDeliveryEverywhere) {
    Bus bus;
    const std::uint32_t gone = bus.listen(first, "a", {});
    bus.listen(first, "a", {});
    bus.events.remove_page_listener("a", gone);
    // An unknown id and a real id under the wrong name both remove nothing: listener 1 belongs to
    // a and is still delivered below.
    bus.events.remove_page_listener("a", 99);
    bus.events.remove_page_listener("b", 1);
    bus.events.emit("a", everyone(), "null");
    EXPECT_EQ(bus.web_views.scripts(),
              (std::vector<std::string>{delivery_script("a", "null", {1})}));

    // A name without listeners left reaches no web view at all.
    bus.events.remove_page_listener("a", 1);
    bus.events.emit("a", everyone(), "null");
    // Still the one script from the first emission.
    EXPECT_EQ(bus.web_views.scripts().size(), 1u);
}

TEST(EventBus, TellsWhetherSomePageListensInAnAudience) {
    Bus bus;
    bus.listen(second, "close", {Kind::Any, ""});
    auto names_main = [](const EventTarget& listener) {
        return names_window(listener, "main");
    };
    // A listener for Any does not name window main, so the answer stays false until one aimed at
    // WebviewWindow main is added.
    EXPECT_FALSE(bus.events.page_listens("close", names_main));
    bus.listen(second, "close", {Kind::WebviewWindow, "main"});
    EXPECT_TRUE(bus.events.page_listens("close", names_main));
    EXPECT_FALSE(bus.events.page_listens("other", names_main));
}

// A document's listeners go with it, whether its web view shows another document or is gone:
// nothing reaches the next document, and nothing is left to walk or to hold a close.
TEST(EventBus, ListenersGoWithTheirDocument) {
    Bus bus;
    bus.listen(first, "close", {Kind::Any, ""});
    bus.listen(second, "close", {Kind::Any, ""});
    const auto any = everyone();

    // Document 2 takes the place of document 1, and listener 0 goes with it; the next emission
    // reaches only listener 1.
    bus.web_views.show(first.web_view, 2);
    bus.events.emit("close", any, "1");
    EXPECT_EQ(bus.web_views.scripts(),
              (std::vector<std::string>{delivery_script("close", "1", {1})}));

    // Now neither listening document is shown, so the emission below adds no script to the one
    // already recorded.
    bus.web_views.show(second.web_view, 0);
    EXPECT_FALSE(bus.events.page_listens("close", any));
    bus.events.emit("close", any, "2");
    EXPECT_EQ(bus.web_views.scripts().size(), 1u);

    // The next document listens afresh, and hears only its own listeners.
    const platform::DocumentHandle next{first.web_view, platform::DocumentNumber{2}};
    const std::uint32_t id = bus.listen(next, "close", {Kind::Any, ""});
    bus.events.emit("close", any, "3");
    EXPECT_EQ(bus.web_views.scripts().back(), delivery_script("close", "3", {id}));
}

TEST(EventScripts, WriteTheNameQuotedThePayloadAsJsonAndTheIdsAsAnArray) {
    // The ids keep the order given, 3 before 1. The payload is written as JSON outside the single
    // quotes, so its apostrophe needs no escape. The && lets the script do nothing where the
    // function is not defined.
    EXPECT_EQ(delivery_script("a:b/c", R"({"x":[1,"'"]})", {3, 1}),
              "window.__internal_unstable_listeners_function_id__&&"
              "window.__internal_unstable_listeners_function_id__("
              R"({event:'a:b/c',payload:{"x":[1,"'"]}},[3,1]))");
    // The target goes in as JSON, where the double quote and the line feed are escaped. The
    // apostrophe can stay as it is, because the label is in double quotes.
    EXPECT_EQ(registration_script("0af", "", 7, {Kind::Window, "m'\"\n"}, 42),
              "window.__SHELL_EVENT_PLUGIN_INTERNALS__.registerListener('0af','',7,"
              R"({"kind":"Window","label":"m'\"\n"},42))");
}

} // namespace
} // namespace studio::bridge
