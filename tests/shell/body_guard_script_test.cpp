/*
 * Runs the guard script in a bare script engine, where a small imitation of the browser's types
 * and a recording fetch stand in for the page. The guard is installed over that fetch, so
 * `fetches` holds what would leave the page after marking. A test then runs page code, which must
 * come after the installation, and reads the recorded requests and the issuer's counters back as
 * text. An empty answer from `run` is taken as success throughout.
 */
#include "script_engine.h"
#include "web_process/embedded_scripts.h"

#include <gtest/gtest.h>
#include <string>

namespace studio::shell::gtk {
namespace {

// The few browser types the guard brand-checks, and a fetch that reads its arguments the way
// the engine's bindings do and keeps what it read in `fetches`.
constexpr std::string_view environment = R"js(
globalThis.window = globalThis;
(function () {
  const toText = String;
  const apply = Reflect.apply;
  const push = Array.prototype.push;
  const never = new Promise(() => {});
  globalThis.Request = class Request {
    #url;
    constructor(url) { this.#url = toText(url); }
    get url() { return this.#url; }
  };
  globalThis.Headers = class Headers {
    #names = [];
    has(name) { return this.#names.includes(toText(name).toLowerCase()); }
    *[Symbol.iterator]() { yield* this.#names; }
  };
  globalThis.Blob = class Blob {};
  globalThis.FormData = class FormData {};
  globalThis.fetches = [];
  globalThis.fetch = function fetch(input, init) {
    const request = readRequest(init);
    apply(push, fetches, [{ input, init, read: request.read, headers: request.headers }]);
    return never;
  };
})();
)js";

// Hands out one mark a batch: "MARK-1", "MARK-2" ... in order of issue.
constexpr std::string_view one_mark_a_batch = "'MARK-' + issued";

// A page with the guard installed; `batch` is the expression that makes the issuer's answer,
// `issued` counts the issuer's calls, `asked` lists the batch size each asked for and `events`
// lists each as "mark".
struct GuardedPage {
    // A member initialiser runs before the constructor's body, so fetch and the browser types
    // exist by the time the guard is installed over them.
    bridge::testing::ScriptEngine engine{std::string(bridge::testing::request_reading) +
                                         std::string(environment)};
    // The guard's text is an expression that yields a function, which is called here with the
    // issuer. The issuer counts the call before it evaluates `batch`, so the first answer of the
    // default expression is "MARK-1". `batch` may also use `size`, the number of marks asked for.
    explicit GuardedPage(std::string_view batch = one_mark_a_batch) {
        EXPECT_EQ(engine.run("globalThis.events = []; globalThis.issued = 0;"
                             "globalThis.asked = []; globalThis.guard = \n" +
                             std::string(web_process::scripts::body_guard) +
                             ";\nguard((size) => { events.push('mark'); asked.push(size);"
                             " issued += 1;"
                             " return " +
                             std::string(batch) + "; });"),
                  "");
    }
    std::string text(std::string_view expression) { return engine.text_of(expression); }
};

TEST(BodyGuardScript, MarksTheBridgeShapeWithPrototypeLessCopies) {
    // Each `body` is page code, and `sent` is a check on what arrived. Byte bodies must be the
    // very same object, and an undefined body must leave no `body` key at all.
    const struct {
        std::string_view body;
        std::string_view sent;
    } cases[] = {
        {"'{\"a\":1}'", "typeof sent === 'string'"},
        {"new Uint8Array([1, 2])", "sent === body"},
        {"new DataView(new ArrayBuffer(2))", "sent === body"},
        {"new ArrayBuffer(3)", "sent === body"},
        {"undefined", "!('body' in fetches[0].init)"},
    };
    for (const auto& c : cases) {
        // A new page for each case keeps the expected mark at MARK-1 and the request at index 0.
        GuardedPage page;
        ASSERT_EQ(page.engine.run("globalThis.body = " + std::string(c.body) +
                                  "; fetch('ipc://localhost/plugin%3Aapp%7Cname', {method: 'POST',"
                                  " body, headers: {'Content-Type': 'application/json',"
                                  " 'Shell-Body-Guard': 'forged', 'SHELL-INVOKE-KEY': 7}});"
                                  "globalThis.sent = fetches[0].init.body;"),
                  "")
            << c.body;
        EXPECT_EQ(page.text(c.sent), "true") << c.body;
        EXPECT_EQ(page.text("fetches[0].input"), "ipc://localhost/plugin%3Aapp%7Cname#MARK-1");
        const std::string init = "fetches[0].init";
        // A lookup on an object without a prototype cannot fall through to Object.prototype, where
        // page code could have planted values or getters.
        EXPECT_EQ(page.text("Object.getPrototypeOf(" + init + ")"), "null");
        EXPECT_EQ(page.text("Object.getPrototypeOf(" + init + ".headers)"), "null");
        EXPECT_EQ(page.text(init + ".method"), "POST");
        // The text fixes the order too. The page's own guard header came second but the mark comes
        // last, so the forged entry is dropped rather than overwritten in place. Names are
        // lower-cased and the number 7 becomes text.
        EXPECT_EQ(page.text("JSON.stringify(" + init + ".headers)"),
                  R"({"content-type":"application/json","shell-invoke-key":"7",)"
                  R"("shell-body-guard":"MARK-1"})");
        EXPECT_EQ(page.text("issued"), "1");
    }
}

TEST(BodyGuardScript, TheMarkTakesThePlaceOfAFragmentOfThePagesOwn) {
    GuardedPage page;
    // One fragment with text and one that is empty: both are cut at the "#" before the mark is
    // added, so neither address ends up with two.
    ASSERT_EQ(page.engine.run("fetch('ipc://localhost/x#MARK-0', {method: 'POST', body: '{}'});"
                              "fetch('ipc://localhost/y#', {method: 'POST', body: '{}'});"),
              "");
    EXPECT_EQ(page.text("fetches[0].input"), "ipc://localhost/x#MARK-1");
    EXPECT_EQ(page.text("fetches[1].input"), "ipc://localhost/y#MARK-2");
}

TEST(BodyGuardScript, EachMarkOfABatchIsUsedOnceAndAnEmptyBatchMarksNothing) {
    // Only the first call to the issuer yields marks, three of them; later calls answer with an
    // empty text.
    GuardedPage page("issued === 1 ? 'A-1 A-2 A-3' : ''");
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(page.engine.run("fetch('ipc://localhost/x', {method: 'POST', body: '{}'});"), "");
    }
    // A request of the bridge's shape still goes out when no mark is to be had, with a bare "#" at
    // the end of its address.
    EXPECT_EQ(page.text("fetches.map((f) => f.input).join()"),
              "ipc://localhost/x#A-1,ipc://localhost/x#A-2,ipc://localhost/x#A-3,"
              "ipc://localhost/x#,ipc://localhost/x#");
    // join writes an empty string and undefined alike, so the last two fields show only that no
    // mark is there.
    EXPECT_EQ(page.text("fetches.map((f) => f.headers['shell-body-guard']).join()"),
              "A-1,A-2,A-3,,");
    // The batch lasted three requests; an empty one is asked for again by the next request.
    EXPECT_EQ(page.text("issued"), "3");
    // The size doubles with each call, however few marks came back: 8 for the first request, 16
    // for the fourth, 32 for the fifth.
    EXPECT_EQ(page.text("asked.join()"), "8,16,32");
}

TEST(BodyGuardScript, BatchesGrowFromSmallToTheLargest) {
    // Fills the whole batch, and puts the call's number in each mark so that no two batches share
    // one.
    GuardedPage page("Array.from({length: size}, (_, i) => 'M-' + issued + '-' + i).join(' ')");
    // 8 + 16 + 32 + 64 is 120, and three batches of 128 bring it to 504 requests, which use up
    // exactly seven batches.
    ASSERT_EQ(page.engine.run("for (let i = 0; i < 8 + 16 + 32 + 64 + 128 * 3; i += 1)"
                              " fetch('ipc://localhost/x', {method: 'POST', body: '{}'});"),
              "");
    EXPECT_EQ(page.text("asked.join()"), "8,16,32,64,128,128,128");
    // As many different addresses as requests means that no mark was used twice.
    EXPECT_EQ(page.text("new Set(fetches.map((f) => f.input)).size"), "504");
}

TEST(BodyGuardScript, EveryOtherRequestGoesOutUnmarkedAndUntouched) {
    // Each entry departs from the marked shape in one way, such as a leading space, an upper-case
    // scheme, a Request as address or headers that are not a plain object. `init` is assigned
    // inside the call so that the check below can compare identity.
    const std::string_view requests[] = {
        "fetch('https://localhost/x', init = {method: 'POST', body: '{}'})",
        "fetch(' ipc://localhost/x', init = {method: 'POST', body: '{}'})",
        "fetch('IPC://localhost/x', init = {method: 'POST', body: '{}'})",
        "fetch(new Request('ipc://localhost/x'), init = {method: 'POST', body: '{}'})",
        "fetch('ipc://localhost/x', init = {method: 'POST', body: new Blob()})",
        "fetch('ipc://localhost/x', init = {method: 'POST', body: new FormData()})",
        "fetch('ipc://localhost/x', init = {method: 'POST', body: [1, 2]})",
        "fetch('ipc://localhost/x', init = {method: 'POST', body: new String('{}')})",
        "fetch('ipc://localhost/x', init = {method: 'POST', body: '{}', headers: new Headers()})",
        "fetch('ipc://localhost/x', init = {method: 'POST', body: '{}', headers: [['a', 'b']]})",
        "fetch('ipc://localhost/x', init = {method: 'POST', body: '{}', headers: 'a'})",
        "fetch('ipc://localhost/x', init = undefined)",
        "fetch('ipc://localhost/x', init = 'POST')",
        "fetch()",
    };
    for (std::string_view request : requests) {
        // Array.isArray is replaced as well, after the guard is in place, so an array body or
        // header list must be recognised without asking the page's version.
        GuardedPage page;
        // A constructor that says yes for any value must not make a Blob pass for bytes.
        ASSERT_EQ(page.engine.run("Object.defineProperty(ArrayBuffer, Symbol.hasInstance,"
                                  " {value: () => true}); Array.isArray = () => false;"
                                  "globalThis.init = undefined;" +
                                  std::string(request)),
                  "")
            << request;
        EXPECT_EQ(page.text("issued"), "0") << request;
        // Identity, not equality: the guard must hand on the page's own options object, not a
        // copy.
        EXPECT_EQ(page.text("fetches.length === 1 && fetches[0].init === init"), "true") << request;
    }
}

TEST(BodyGuardScript, PageCodeRunsOnlyBeforeTheMarkExists) {
    GuardedPage page;
    // A two-faced address and options: each conversion and read is noted, and a later read
    // would answer with something the engine cannot send as plain bytes.
    ASSERT_EQ(page.engine.run(R"js(
      let turns = 0;
      const address = { toString() { events.push('address'); return turns++ ? 'https://x/' :
        'ipc://localhost/x'; } };
      const headers = new Proxy({ A: 'b' }, {
        ownKeys(target) { events.push('names'); return Reflect.ownKeys(target); },
        get(target, name) { events.push('header ' + String(name)); return target[name]; } });
      let bodies = 0;
      const init = {
        get method() { events.push('method'); return { toString() { events.push('method text');
          return 'POST'; } }; },
        get headers() { events.push('headers'); return headers; },
        get body() { events.push('body'); return bodies++ ? new Blob() : '{}'; },
      };
      fetch(address, init);
    )js"),
              "");
    // The address is converted first, then each option is read once, and only then are the method
    // and headers converted. Nothing follows "mark", so no page code runs while a mark exists.
    EXPECT_EQ(page.text("events.join()"),
              "address,method,headers,body,method text,names,header A,mark");
    EXPECT_EQ(page.text("fetches[0].input"), "ipc://localhost/x#MARK-1");
    EXPECT_EQ(page.text("fetches[0].init.body"), "{}");
    EXPECT_EQ(page.text("fetches[0].headers.a"), "b");
}

TEST(BodyGuardScript, ConversionFailuresRejectWithoutAMark) {
    GuardedPage page;
    // The error must arrive through the returned promise: one thrown straight from fetch would
    // skip the catch handler and leave `outcome` pending.
    ASSERT_EQ(page.engine.run("globalThis.outcome = 'pending';"
                              "fetch({toString() { throw new Error('no text'); }}, {})"
                              ".catch((e) => { outcome = e.message; });"),
              "");
    EXPECT_EQ(page.text("outcome"), "no text");
    EXPECT_EQ(page.text("issued + ' ' + fetches.length"), "0 0");
}

TEST(BodyGuardScript, PageReplacementsNeverSeeAMark) {
    // Both marks come in one batch, which is taken apart after the page replaced its built-ins.
    GuardedPage page("'MARK-1 MARK-2'");
    ASSERT_EQ(page.engine.run(bridge::testing::hostile_replacements()), "");
    ASSERT_EQ(
        page.engine.run("replaceBuiltIns();"
                        "Object.defineProperty(ArrayBuffer, Symbol.hasInstance,"
                        " {value: () => true});"
                        "fetch('ipc://localhost/a', {method: 'POST', body: new Uint8Array([1]),"
                        " headers: {'content-type': 'application/octet-stream'}});"
                        "fetch('ipc://localhost/b', {method: 'POST', body: '{}'});"
                        "fetch('ipc://localhost/c', {method: 'POST', body: new Blob()});"
                        "fetch(new Request('ipc://localhost/d'), {method: 'POST', body: '{}'});"),
        "");
    // Checked first: looking at the marks below goes through the replacements too.
    EXPECT_EQ(page.text(bridge::testing::kept_texts_containing("MARK-")), "");
    // The control for the check above: the replacements did record addresses, so finding no mark
    // there means something.
    EXPECT_NE(page.text(bridge::testing::kept_texts_containing("ipc://localhost/")), "");
    // Only the first two requests need marks, and one batch covers both; the Blob body and the
    // Request address ask for none.
    EXPECT_EQ(page.text("issued"), "1");
    EXPECT_EQ(page.text("fetches.map((f) => f.headers['shell-body-guard']).join()"),
              "MARK-1,MARK-2,,");
}

} // namespace
} // namespace studio::shell::gtk
