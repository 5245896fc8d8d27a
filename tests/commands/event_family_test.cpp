/*
 * Drives the event commands from both ends: calls go to the command family in C++, and the scripts
 * it hands to a fake web view are then run in a JavaScript page. Nothing reaches the page until
 * run_from() is called, so a test can queue registrations, removals and emissions and then see
 * their combined effect in order. Events holds the shell side and Page the document side; they are
 * joined by the document token and by handler numbers made in the page. Results are read back as
 * text from globals such as `heard` and `warnings`.
 */
#include "bridge/event_scripts.h"
#include "bridge/page_scripts.h"
#include "commands/event_family.h"
#include "family_call.h"
#include "script_engine.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using nlohmann::json;

// Must equal the token that Page makes its document draw, zero words ending in 0xabc. If they
// differed, registrations sent for this token would record nothing in the page.
constexpr std::string_view token = "00000000000000000000000000000abc";
const platform::DocumentHandle document{platform::WebViewId{1}, platform::DocumentNumber{1}};

// The event family of a run with one web view showing one document.
struct Events {
    // The order of the members matters: web_views refers into parts, the bus takes web_views and
    // the family takes the bus, so each is built after what it uses and destroyed before it.
    studio::testing::FakeDesktopParts parts;
    studio::testing::FakeWebViews& web_views = parts.web_views;
    platform::Desktop desktop = parts.desktop();
    bridge::EventBus bus{web_views};
    std::unique_ptr<bridge::CommandFamily> family = make_event_family(bus);

    // Shows document number 1, the one `document` names; showing another number later makes that
    // document gone.
    Events() { web_views.show(document.web_view, 1); }

    // The answer as one text: the JSON result, or "error: " and the error text.
    std::string call(const std::string& command, json body) {
        // The web view and token tell the family which document is calling.
        return studio::testing::call_family(
            *family, studio::testing::invocation_of(
                         command, std::move(body), desktop,
                         {.web_view = document.web_view, .token = std::string(token)}));
    }
};

// A page with every script of a web view, the event family's included, as at document start.
struct Page {
    bridge::testing::ScriptEngine engine;
    explicit Page(const bridge::CommandFamily& family) {
        const bridge::TransportScripts transport = bridge::transport_scripts(
            {"abcdefghij0123456789", "publicpublicpublic01", "https://localhost"});
        // The document's first draw is its token: the one the family's calls carry.
        engine.run("const draw = crypto.getRandomValues;"
                   "crypto.getRandomValues = (words) => { crypto.getRandomValues = draw; "
                   "words.fill(0); words[3] = 0xabc; return words; };");
        bridge::WebviewScriptSettings settings;
        settings.window_label = "main";
        settings.webview_label = "main";
        for (const bridge::PageScript& script :
             bridge::page_scripts(transport, {family.page_script()}, settings)) {
            // This page plays the document that the event scripts are meant for, so scripts for
            // other documents are left out.
            if (script.audience != bridge::ScriptAudience::OtherDocuments) {
                EXPECT_EQ(engine.run(script.source), "") << script.source.substr(0, 200);
            }
        }
        // Handlers note what they receive as text, in order.
        engine.run("globalThis.heard = [];"
                   "globalThis.handler = (name) => __SHELL_INTERNALS__.transformCallback("
                   "(e) => heard.push(name + ' ' + JSON.stringify(e)));");
    }
    std::string text(std::string_view expression) { return engine.text_of(expression); }
    // What the shell handed the web view so far was meant for another document.
    void arrives_after(const studio::testing::FakeWebViews& web_views) {
        // Marks the scripts handed over so far as done without running them.
        m_ran = web_views.scripts().size();
    }
    // Runs what the shell handed the web view since the last call.
    void run_from(const studio::testing::FakeWebViews& web_views) {
        const std::vector<std::string> scripts = web_views.scripts();
        // The position is kept between calls, so each script runs once and in the order it was
        // sent.
        for (; m_ran < scripts.size(); ++m_ran) {
            EXPECT_EQ(engine.run(scripts[m_ran]), "") << scripts[m_ran];
        }
    }
    // Makes a handler in the page and returns its number for use in a listen call. `name` goes
    // between single quotes, so it must hold no quote. If the expression throws, its text is not a
    // number and stoul fails the test.
    std::uint32_t handler(std::string_view name) {
        return static_cast<std::uint32_t>(std::stoul(text("handler('" + std::string(name) + "')")));
    }

  private:
    std::size_t m_ran = 0;
};

json listen_body(std::string event, json target, std::uint32_t handler) {
    return json{{"event", std::move(event)}, {"target", std::move(target)}, {"handler", handler}};
}

// Targets are tagged by `kind`; Any stands alone, while Window also needs a label.
const json any = json{{"kind", "Any"}};
const json window_main = json{{"kind", "Window"}, {"label", "main"}};

TEST(EventFamily, ListenRegistersAndEmitDeliversTheEnvelope) {
    Events events;
    Page page(*events.family);
    const std::string id = events.call("listen", listen_body("a:b/c", any, page.handler("h")));
    // Ids start at 0 for each bus, and the answer is the id as JSON text.
    EXPECT_EQ(id, "0");
    EXPECT_EQ(events.call("emit", {{"event", "a:b/c"}, {"payload", {{"n", 1}, {"s", "x"}}}}),
              "null");
    // An emission without a payload is delivered with payload null, not with the field left out.
    EXPECT_EQ(events.call("emit", {{"event", "a:b/c"}}), "null");
    page.run_from(events.web_views);
    EXPECT_EQ(page.text("heard.join('|')"),
              R"(h {"event":"a:b/c","payload":{"n":1,"s":"x"},"id":0}|)"
              R"(h {"event":"a:b/c","payload":null,"id":0})");
    // The page-side registry has no prototypes, and the record can be deleted.
    EXPECT_EQ(page.text("Object.getPrototypeOf(__internal_unstable_listeners_object_id__)"),
              "null");
    // Without prototypes, a lookup by event name or id cannot find something inherited from
    // Object.prototype.
    EXPECT_EQ(page.text("Object.getPrototypeOf(__internal_unstable_listeners_object_id__"
                        "['a:b/c'])"),
              "null");
    EXPECT_EQ(page.text("Object.getOwnPropertyDescriptor(__internal_unstable_listeners_object_id__"
                        "['a:b/c'], 0).configurable"),
              "true");
}

TEST(EventFamily, TwoHandlersAreCalledInIdOrderEachWithItsOwnId) {
    Events events;
    Page page(*events.family);
    events.call("listen", listen_body("e", any, page.handler("first")));
    events.call("listen", listen_body("e", window_main, page.handler("second")));
    // The first listener asked for Any and so also hears an event aimed at the window.
    events.call("emit_to", {{"target", window_main}, {"event", "e"}, {"payload", 5}});
    page.run_from(events.web_views);
    EXPECT_EQ(page.text("heard.join('|')"), R"(first {"event":"e","payload":5,"id":0}|)"
                                            R"(second {"event":"e","payload":5,"id":1})");
}

// Five emissions make three deliveries: two of the three targets labelled "main" reach the window
// listener, App reaches the app listener, and the label "other" reaches nobody. A match therefore
// depends on the kind as well as the label.
TEST(EventFamily, EmitToReachesOnlyTheMatchingListeners) {
    Events events;
    Page page(*events.family);
    events.call("listen", listen_body("e", window_main, page.handler("window")));
    events.call("listen", listen_body("e", {{"kind", "App"}}, page.handler("app")));
    for (const json& target :
         {window_main, json{{"kind", "AnyLabel"}, {"label", "main"}},
          json{{"kind", "WebviewWindow"}, {"label", "main"}}, json{{"kind", "App"}},
          json{{"kind", "Window"}, {"label", "other"}}}) {
        events.call("emit_to", {{"target", target}, {"event", "e"}, {"payload", target}});
    }
    page.run_from(events.web_views);
    // Each note begins with the handler's name and a space, so the first piece tells who was
    // called.
    EXPECT_EQ(page.text("heard.map((h) => h.split(' ')[0]).join()"), "window,window,app");
}

TEST(EventFamily, UnlistenStopsDeliveryAndUnknownIdsAnswerNull) {
    Events events;
    Page page(*events.family);
    events.call("listen", listen_body("e", any, page.handler("gone")));
    events.call("listen", listen_body("e", any, page.handler("kept")));
    // Id 0 is the first listener and 77 was never given out, yet both answers are the same. The
    // listener that stays keeps id 1; ids are not renumbered.
    EXPECT_EQ(events.call("unlisten", {{"event", "e"}, {"eventId", 0u}}), "null");
    EXPECT_EQ(events.call("unlisten", {{"event", "e"}, {"eventId", 77u}}), "null");
    events.call("emit", {{"event", "e"}});
    page.run_from(events.web_views);
    EXPECT_EQ(page.text("heard.join('|')"), R"(kept {"event":"e","payload":null,"id":1})");
}

TEST(EventFamily, UnregisterListenerDropsTheHandlerButKeepsTheRecord) {
    Events events;
    Page page(*events.family);
    events.call("listen", listen_body("e", any, page.handler("h")));
    // The registration has to run first, or there would be no record for unregisterListener to
    // work on.
    page.run_from(events.web_views);
    page.engine.run("__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('e', 0);"
                    "__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener('nothing', 0);");
    // No unlisten was called, so the shell still lists id 0 and its delivery meets a record whose
    // handler is gone. The event is dropped without an exception.
    events.call("emit", {{"event", "e"}});
    page.run_from(events.web_views);
    EXPECT_EQ(page.text("heard.length"), "0");
    EXPECT_EQ(page.text("warnings.length"), "1");
    EXPECT_EQ(page.text("typeof __internal_unstable_listeners_object_id__.e[0]"), "object");
}

TEST(EventFamily, ANewDocumentSkipsTheIdsItHasNoRecordOf) {
    Events events;
    Page old_page(*events.family);
    events.call("listen", listen_body("e", any, old_page.handler("old")));
    old_page.run_from(events.web_views);
    // After a reload the shell still lists the old id; the new document has no record of it.
    Page new_page(*events.family);
    // Both pages draw the same fixed token, so the token would not keep the old registration out.
    // Without this call it would run here and give the new page a record for id 0.
    new_page.arrives_after(events.web_views);
    events.call("listen", listen_body("e", any, new_page.handler("new")));
    events.call("emit", {{"event", "e"}});
    new_page.run_from(events.web_views);
    // The emission covers ids 0 and 1, but only id 1 has a record in this document.
    EXPECT_EQ(new_page.text("heard.join('|')"), R"(new {"event":"e","payload":null,"id":1})");
    // A missing record is passed over silently, so a reload does not fill the console.
    EXPECT_EQ(new_page.text("warnings.length"), "0");
}

// A listener belongs to the document that asked. A page that takes its place cannot read the
// records through a global of its own making, and a registration meant for another document
// (one that was on its way when a navigation committed) records nothing in it.
TEST(EventFamily, ListenersBelongToTheDocumentThatAsked) {
    Events events;
    Page page(*events.family);
    // The page tries to put its own object in place of the registry. The try block takes the
    // exception from redefining the property, and the plain assignment must have no effect.
    ASSERT_EQ(page.engine.run("try { Object.defineProperty(globalThis, "
                              "'__internal_unstable_listeners_object_id__', {value: {}}); } "
                              "catch (e) {}"
                              "__internal_unstable_listeners_object_id__ = {};"),
              "");
    const std::uint32_t handler = page.handler("h");
    // This token differs from the one the page drew, so the registration for id 7 must be ignored.
    page.engine.run(
        bridge::registration_script("ffffffffffffffffffffffffffffffff", "e", 7, {}, handler));
    EXPECT_EQ(page.text("Object.keys(__internal_unstable_listeners_object_id__).length"), "0");
    events.call("listen", listen_body("e", any, handler));
    events.call("emit", {{"event", "e"}});
    page.run_from(events.web_views);
    // Delivers to id 7 directly; with no record for it, the handler must not be called a second
    // time.
    page.engine.run(bridge::delivery_script("e", "1", {7}));
    EXPECT_EQ(page.text("heard.join('|')"), R"(h {"event":"e","payload":null,"id":0})");

    // Once the document is gone its listeners are too, and a listen that arrives after it is
    // refused without a record.
    events.web_views.show(document.web_view, 2);
    events.call("emit", {{"event", "e"}});
    EXPECT_EQ(events.call("listen", listen_body("e", any, handler)),
              "error: the document that asked to listen is gone");
    // Asks the bus itself, which shows that the first listener went with its document and that the
    // refused call left none behind.
    EXPECT_FALSE(events.bus.page_listens("e", bridge::everyone()));
}

// Each row pairs a bad call with its full error text. The event name is limited to characters that
// cannot end a string or begin code, because it travels to the page inside a script.
TEST(EventFamily, BadArgumentsRegisterAndSendNothing) {
    const std::string name_text =
        ": Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";
    const std::vector<std::pair<std::pair<std::string, json>, std::string>> table = {
        {{"listen", listen_body("a b", any, 1)},
         "invalid args `event` for command `listen`" + name_text},
        {{"listen", listen_body("a.b", any, 1)},
         "invalid args `event` for command `listen`" + name_text},
        {{"listen", listen_body("a'b", any, 1)},
         "invalid args `event` for command `listen`" + name_text},
        {{"listen", listen_body("e", {{"kind", "Nobody"}}, 1)},
         "invalid args `target` for command `listen`: unknown variant `Nobody`, expected one of "
         "`Any`, `AnyLabel`, `App`, `Window`, `Webview`, `WebviewWindow`"},
        {{"listen", listen_body("e", {{"kind", "Window"}}, 1)},
         "invalid args `target` for command `listen`: missing field `label`"},
        {{"listen", {{"event", "e"}, {"target", any}}},
         "invalid args `handler` for command `listen`: command listen missing required key "
         "handler"},
        {{"unlisten", {{"event", "e"}}},
         "invalid args `eventId` for command `unlisten`: command unlisten missing required key "
         "eventId"},
        {{"unlisten", {{"event", "\"'"}, {"eventId", 0u}}},
         "invalid args `event` for command `unlisten`" + name_text},
        {{"emit", {{"payload", 1}}},
         "invalid args `event` for command `emit`: command emit missing required key event"},
        {{"emit", {{"event", "x);alert(1);//"}}},
         "invalid args `event` for command `emit`" + name_text},
        {{"emit_to", {{"event", "e"}}},
         "invalid args `target` for command `emit_to`: command emit_to missing required key "
         "target"},
        {{"emit_to", {{"target", "main"}, {"event", "e"}}},
         "invalid args `target` for command `emit_to`: invalid type: string \"main\", expected "
         "internally tagged enum EventTarget"},
        {{"emit_to", {{"target", any}, {"event", 5}}},
         "invalid args `event` for command `emit_to`: invalid type: integer `5`, expected a "
         "string"},
    };
    // A fresh set for each row keeps ids and sent scripts from one case out of the next.
    for (const auto& [call, expected] : table) {
        Events events;
        // A listener of every name that a bad emission could reach.
        events.bus.add_page_listener(document, "e", {}, 1000);
        EXPECT_EQ(events.call(call.first, call.second), "error: " + expected) << call.second;
        // Neither a registration nor a delivery may have been sent for the refused call.
        EXPECT_EQ(events.web_views.scripts(), std::vector<std::string>{}) << call.second;
        // A control: a valid emission sends exactly one script, so the empty list above was not
        // due to a lack of listeners.
        events.call("emit", {{"event", "e"}});
        EXPECT_EQ(events.web_views.scripts().size(), 1u);
    }
}

TEST(EventFamily, HostilePayloadsAndLabelsStayData) {
    Events events;
    Page page(*events.family);
    // Holds what could break out of a script: a closing quote and bracket, a statement, a line
    // feed, the separators U+2028 and U+2029, a closing script tag, a backslash and a double
    // quote. If it were pasted in raw at some point, the assignment to pwned could run.
    const std::string hostile = "'});globalThis.pwned=1;//\n\u2028\u2029</script>\\\"";
    const json target = {{"kind", "AnyLabel"}, {"label", hostile}};
    events.call("listen", listen_body("e", target, page.handler("h")));
    // The same text serves as label, object key, value and list item, so each place where data
    // enters the script is tried.
    const json payload = {{hostile, hostile}, {"list", {hostile, 1, nullptr}}};
    events.call("emit_to", {{"target", target}, {"event", "e"}, {"payload", payload}});
    events.call("emit", {{"event", "e"}, {"payload", hostile}});
    page.run_from(events.web_views);
    EXPECT_EQ(page.text("typeof globalThis.pwned"), "undefined");
    EXPECT_EQ(page.text("heard.length"), "2");
    // The payload is dumped twice: the first dump gives its JSON text and the second turns that
    // text into a script string literal, so {"n":1} becomes "{\"n\":1}". slice(2) cuts the handler
    // name "h" and its space off the note.
    EXPECT_EQ(page.text("JSON.stringify(JSON.parse(heard[0].slice(2)).payload) === " +
                        json(payload.dump()).dump()),
              "true");
    EXPECT_EQ(page.text("JSON.parse(heard[1].slice(2)).payload === " + json(hostile).dump()),
              "true");
    EXPECT_EQ(page.text("__internal_unstable_listeners_object_id__.e[0].target.label === " +
                        json(hostile).dump()),
              "true");
}

TEST(EventFamily, RegistrationAndDispatchUseOnlyWhatTheyTookBeforeThePageRan) {
    Events events;
    Page page(*events.family);
    ASSERT_EQ(page.engine.run(bridge::testing::hostile_replacements()), "");
    // Besides the replaced built-ins, every ordinary object now seems to have a handlerId of 0.
    // Code that read that field from an object lacking its own would pick up the page's value.
    ASSERT_EQ(page.engine.run("replaceBuiltIns();"
                              "Object.defineProperty(Object.prototype, 'handlerId', "
                              "{configurable: true, get() { return 0; }});"),
              "");
    // Handlers that touch nothing the replacements hold, and note only the ids they see.
    page.engine.run("globalThis.ids = [];"
                    "globalThis.quiet = __SHELL_INTERNALS__.transformCallback("
                    "(e) => { ids[ids.length] = e.id; });");
    // page.handler() is avoided because its handlers call push and JSON.stringify on the event,
    // which would carry the payload through built-ins the page can replace.
    const auto quiet = static_cast<std::uint32_t>(std::stoul(page.text("quiet")));
    // One handler may be registered twice; each call makes a listener with its own id, so an
    // emission calls it with 0 and then with 1.
    events.call("listen", listen_body("e", any, quiet));
    events.call("listen", listen_body("e", any, quiet));
    events.call("emit", {{"event", "e"}, {"payload", "secret-payload"}});
    page.run_from(events.web_views);
    // Nothing of the delivery went through the page's replacements.
    EXPECT_EQ(page.text(bridge::testing::kept_texts_containing("secret-payload")), "");
    // Joined with + because the page may have replaced join().
    EXPECT_EQ(page.text("ids[0] + ',' + ids[1]"), "0,1");
}

TEST(EventFamily, ItsPageScriptDefinesTheEventInternalsForGood) {
    Events events;
    Page page(*events.family);
    EXPECT_EQ(page.text("typeof __SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener"), "function");
    EXPECT_EQ(page.text("Object.isFrozen(__SHELL_EVENT_PLUGIN_INTERNALS__)"), "true");
    // The assignment must leave the global alone; had it worked, the type below would be "number".
    page.engine.run("__SHELL_EVENT_PLUGIN_INTERNALS__ = 1;");
    EXPECT_EQ(page.text("typeof __SHELL_EVENT_PLUGIN_INTERNALS__"), "object");
}

} // namespace
} // namespace studio::commands
