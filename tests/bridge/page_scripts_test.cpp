#include "bridge/page_call.h"
#include "bridge/page_scripts.h"
#include "bridge/script_template.h"
#include "script_engine.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

constexpr std::string_view key = "abcdefghij0123456789";

// Everything but the labels keeps its default, which means an unfrozen prototype and no zoom
// script.
WebviewScriptSettings main_settings() {
    WebviewScriptSettings settings;
    settings.window_label = "main";
    settings.webview_label = "main";
    return settings;
}

// A page with every script of a web view installed, as at document start.
struct Page {
    testing::ScriptEngine engine;
    explicit Page(const WebviewScriptSettings& settings = main_settings()) {
        // The values are the studio's key, the public key for other documents, and the studio's
        // origin. The script compares that origin with the document's own to choose between the
        // keys.
        const TransportScripts transport =
            transport_scripts({std::string(key), "publicpublicpublic01", "https://localhost"});
        for (const PageScript& script : page_scripts(transport, {}, settings)) {
            // Page stands for a document of the studio, so it takes the studio's transport and
            // leaves out the one for other documents.
            if (script.audience == ScriptAudience::OtherDocuments) {
                continue;
            }
            // An EXPECT is needed here because googletest's ASSERT macros cannot be used in a
            // constructor. A script that throws is therefore reported, and the scripts after it
            // still run.
            EXPECT_EQ(engine.run(script.source), "") << script.source.substr(0, 200);
        }
    }
    std::string text(std::string_view expression) { return engine.text_of(expression); }
};

TEST(PageScripts, DefineTheBridgeBeforeThePageRuns) {
    Page page;
    EXPECT_EQ(page.text("window.isShell"), "true");
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.metadata.currentWindow.label"), "main");
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.metadata.currentWebview.label"), "main");
    for (std::string_view member :
         {"ipc", "postMessage", "convertFileSrc", "transformCallback", "unregisterCallback",
          "runCallback", "runCallbackPair", "invoke"}) {
        EXPECT_EQ(page.text("typeof __SHELL_INTERNALS__." + std::string(member)), "function")
            << member;
    }
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.callbacks instanceof Map"), "true");
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.__SHELL_PATTERN__.pattern"), "brownfield");
    EXPECT_EQ(page.text("Object.isFrozen(__SHELL_INTERNALS__.__SHELL_PATTERN__)"), "true");
    EXPECT_EQ(page.text("Object.isFrozen(__SHELL_INTERNALS__.ipc)"), "true");
    EXPECT_EQ(page.text("Object.isFrozen(window.ipc)"), "true");
    EXPECT_EQ(page.text("typeof __internal_unstable_listeners_function_id__"), "function");
    // The prototype stays unfrozen unless the configuration asks for it.
    EXPECT_EQ(page.text("Object.isFrozen(Object.prototype)"), "false");
}

TEST(PageScripts, InvokeCannotBeReplacedOrDeleted) {
    Page page;
    // Outside strict mode, writing to or deleting a fixed property fails without an exception, so
    // only the check that follows tells whether it held. In strict mode the delete throws, hence
    // the try block below.
    page.engine.run("__SHELL_INTERNALS__.invoke = 5; delete __SHELL_INTERNALS__.invoke;");
    EXPECT_EQ(page.text("typeof __SHELL_INTERNALS__.invoke"), "function");
    page.engine.run("'use strict'; try { delete window.isShell; } catch (e) {}");
    EXPECT_EQ(page.text("window.isShell"), "true");
}

TEST(PageScripts, ConvertFileSrcEncodesTheWholePath) {
    Page page;
    // Slashes are encoded as well, so the whole path stays one segment of the URL: "/a b/c"
    // becomes "%2Fa%20b%2Fc". Without a second argument the scheme is "asset".
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.convertFileSrc('plugin:app|name', 'ipc')"),
              "ipc://localhost/plugin%3Aapp%7Cname");
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.convertFileSrc('/a b/c')"),
              "asset://localhost/%2Fa%20b%2Fc");
}

TEST(PageScripts, InvokeSendsOverTheSchemeWithTheKeyAndSettlesFromTheAnswer) {
    Page page;
    // Both handlers write to one global, so a single read tells whether the call is waiting,
    // succeeded or failed.
    page.engine.run("globalThis.outcome = 'pending';"
                    "__SHELL_INTERNALS__.invoke('plugin:app|name').then(v => outcome = 'ok ' + v,"
                    " e => outcome = 'error ' + e);");
    EXPECT_EQ(page.text("fetches.length"), "1");
    EXPECT_EQ(page.text("fetches[0].url"), "ipc://localhost/plugin%3Aapp%7Cname");
    EXPECT_EQ(page.text("fetches[0].init.method"), "POST");
    // A call without arguments still sends an empty JSON object.
    EXPECT_EQ(page.text("fetches[0].init.body"), "{}");
    EXPECT_EQ(page.text("fetches[0].init.headers['shell-invoke-key']"), key);
    EXPECT_EQ(page.text("fetches[0].init.headers['content-type']"), "application/json");
    // The body is JSON text with its own quotes; the outcome has none, which shows that it was
    // parsed according to the content type.
    page.engine.run("answer(0, 200, {'Shell-Response': 'ok', 'Content-Type': "
                    "'application/json'}, '\"tolvenique-studio\"')");
    EXPECT_EQ(page.text("outcome"), "ok tolvenique-studio");
    // A call registers a success and an error callback. Both must go once it settles, or the one
    // that was not used would stay in the map.
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.callbacks.size"), "0");
}

TEST(PageScripts, CallerHeadersCannotOverrideTheBridgeHeaders) {
    Page page;
    // The first call writes the key's header name in capitals and gives a number as a value; the
    // second passes its headers as a list of pairs. Both forms must end up as lowercase names with
    // text values.
    page.engine.run("__SHELL_INTERNALS__.invoke('x', {}, {headers: {'SHELL-INVOKE-KEY': 'forged',"
                    " 'Shell-Channel-Id': 4}});"
                    "__SHELL_INTERNALS__.invoke('x', {}, {headers: [['Shell-Document', 'x']]})");
    // A prototype-less record of own text properties: the engine reads it without asking
    // Object.prototype or an iterator.
    EXPECT_EQ(page.text("Object.getPrototypeOf(fetches[0].init)"), "null");
    EXPECT_EQ(page.text("Object.getPrototypeOf(fetches[0].init.headers)"), "null");
    // The order matters too. The forged name came first in the caller's object, and overwriting a
    // property keeps its place, so finding the key second shows that the forged entry was left out
    // and not merely overwritten.
    EXPECT_EQ(page.text("Object.keys(fetches[0].init.headers).join()"),
              "shell-channel-id,shell-invoke-key,content-type,shell-callback,shell-error,"
              "shell-document");
    EXPECT_EQ(page.text("fetches[0].init.headers['shell-invoke-key']"), key);
    EXPECT_EQ(page.text("fetches[0].init.headers['shell-channel-id']"), "4");
    // The length is that of a real token; the caller's 'x' would give 1.
    EXPECT_EQ(page.text("fetches[1].init.headers['shell-document'].length"), "32");
}

TEST(PageScripts, ErrorsWithoutShellResponseRejectWithTheText) {
    Page page;
    // The answer has no Shell-Response header, so the body is taken as the error text itself.
    page.engine.run("globalThis.outcome = 'pending';"
                    "__SHELL_INTERNALS__.invoke('x').then(v => outcome = 'ok', e => outcome = e);"
                    "answer(0, 500, {'Content-Type': 'text/plain'}, 'missing Origin header')");
    EXPECT_EQ(page.text("outcome"), "missing Origin header");
}

TEST(PageScripts, BinaryPayloadsTravelAsBytes) {
    Page page;
    // The first payload is bytes and travels as it is. In the other two the bytes sit inside an
    // object, so the whole object becomes JSON: maps turn into objects, and typed arrays and
    // buffers into lists of numbers.
    page.engine.run("__SHELL_INTERNALS__.invoke('x', new Uint8Array([1, 2]));"
                    "__SHELL_INTERNALS__.invoke('x', {m: new Map([['a', 1]]), "
                    "b: new Uint8Array([3])});"
                    "__SHELL_INTERNALS__.invoke('x', {buf: new Uint8Array([5, 6]).buffer,"
                    " k: {__SHELL_TO_IPC_KEY__: () => 'custom'}, n: null, s: 's', f: 1.5,"
                    " t: true, u: undefined, list: [new Map([['b', 2]])]});");
    EXPECT_EQ(page.text("fetches[0].init.headers['content-type']"), "application/octet-stream");
    EXPECT_EQ(page.text("fetches[0].init.body instanceof Uint8Array"), "true");
    EXPECT_EQ(page.text("fetches[1].init.body"), R"({"m":{"a":1},"b":[3]})");
    // `k` is replaced by what its __SHELL_TO_IPC_KEY__ method returns, `u` is left out because it
    // is undefined, and the map inside `list` is converted like one at the top.
    EXPECT_EQ(page.text("fetches[2].init.body"),
              R"({"buf":[5,6],"k":"custom","n":null,"s":"s","f":1.5,"t":true,"list":[{"b":2}]})");
    // A plain list travels as the text the engine would make of it.
    page.engine.run("__SHELL_INTERNALS__.invoke('x', [1, [2, 3]]);");
    EXPECT_EQ(page.text("fetches[3].init.headers['content-type']"), "application/octet-stream");
    // Compared inside the engine, because the array itself would also read as "1,2,3" when turned
    // into text. The strict comparison holds only for a string.
    EXPECT_EQ(page.text("fetches[3].init.body === '1,2,3'"), "true");
}

TEST(PageScripts, AFailedSchemeSwitchesTheDocumentToTheMessageChannel) {
    Page page;
    // The rejection follows in the same script, so `invoke` has to call fetch before it returns.
    page.engine.run("__SHELL_INTERNALS__.invoke('plugin:app|name', new Uint8Array([7]));"
                    "fetches[0].reject(new TypeError('blocked'));");
    EXPECT_EQ(page.text("warnings.length"), "1");
    EXPECT_EQ(page.text("posted.length"), "1");
    EXPECT_EQ(page.text("JSON.parse(posted[0]).__SHELL_INVOKE_KEY__"), key);
    EXPECT_EQ(page.text("JSON.parse(posted[0]).options.customProtocolIpcBlocked"), "true");
    // The posted message is JSON text, so the byte that would have travelled raw over the scheme
    // becomes a list of numbers.
    EXPECT_EQ(page.text("JSON.stringify(JSON.parse(posted[0]).payload)"), "[7]");
    page.engine.run("__SHELL_INTERNALS__.invoke('plugin:app|version')");
    // The count stays at 1: after one failure the document does not try the scheme again, and the
    // second call is posted at once.
    EXPECT_EQ(page.text("fetches.length"), "1");
    EXPECT_EQ(page.text("posted.length"), "2");
}

TEST(PageScripts, ReplyScriptsOfTheShellSettleTheCall) {
    const struct {
        InvokeResponse response;
        std::string_view outcome;
    } cases[] = {
        {json_reply({{"a", std::string(json_parse_threshold, 'x')}}), "ok object"},
        {json_reply(nullptr), "ok null"},
        {BytesReply{{0, 7, 255}}, "ok 0,7,255"},
        {error_reply("Command plugin:app|x not allowed by ACL"),
         "error Command plugin:app|x not allowed by ACL"},
    };
    for (const auto& c : cases) {
        // A new page for each case keeps the request at index 0 and the callback map free of
        // leftovers.
        Page page;
        page.engine.run(
            "globalThis.outcome = 'pending';"
            "__SHELL_INTERNALS__.invoke('plugin:app|name').then("
            "v => outcome = 'ok ' + (v && v.a ? typeof v : v), e => outcome = 'error ' + e);");
        // The ids and the token are made inside the page, so the test learns them from the request
        // headers, as the shell would.
        std::uint32_t callback = std::stoul(page.text("fetches[0].init.headers['shell-callback']"));
        std::uint32_t error = std::stoul(page.text("fetches[0].init.headers['shell-error']"));
        const std::string token = page.text("fetches[0].init.headers['shell-document']");
        EXPECT_EQ(page.engine.run(reply_script(token, callback, error, c.response)), "");
        EXPECT_EQ(page.text("outcome"), c.outcome);
        EXPECT_EQ(page.text("__SHELL_INTERNALS__.callbacks.size"), "0");
    }
}

TEST(PageScripts, BytesReachThePageWhateverItReplaced) {
    Page page;
    // The channel callback reads the bytes by index and takes the count from the buffer's
    // byteLength, because the `length` and the iterator of typed arrays are replaced further down.
    page.engine.run("globalThis.outcome = 'pending';"
                    "__SHELL_INTERNALS__.invoke('plugin:app|name').then(v => outcome = "
                    "(Array.isArray(v) ? 'array ' : 'not an array ') + v.length + ' ' + "
                    "JSON.stringify(v), e => outcome = 'error ' + e);"
                    "globalThis.channel = __SHELL_INTERNALS__.transformCallback(m => {"
                    "  const view = new Uint8Array(m.message); let text = '';"
                    "  for (let i = 0; i < m.message.byteLength; i++) text += view[i] + ',';"
                    "  globalThis.message = text + '@' + m.index; });");
    const std::uint32_t callback =
        std::stoul(page.text("fetches[0].init.headers['shell-callback']"));
    const std::string token = page.text("fetches[0].init.headers['shell-document']");
    // What a page could put in the way of building an array or reading the bytes.
    ASSERT_EQ(page.engine.run(
                  "Object.defineProperty(Array.prototype, '1', {set() { throw 'setter'; }});"
                  "const typed = Object.getPrototypeOf(Uint8Array.prototype);"
                  "Object.defineProperty(typed, 'length', {get() { return 1; }});"
                  "typed[Symbol.iterator] = function* () { yield 99; };"
                  "Uint8Array.fromBase64 = () => new Uint8Array([99]);"
                  "Array.from = () => [99];"),
              "");
    const Bytes bytes = {0, 7, 255, 128};
    EXPECT_EQ(page.engine.run(reply_script(token, callback, 0, BytesReply{bytes})), "");
    EXPECT_EQ(page.text("outcome"), "array 4 [0,7,255,128]");
    // The range stops one byte early, so the message holds 0, 7 and 255 and the last argument is
    // its index, 3.
    EXPECT_EQ(page.engine.run(channel_bytes_script(
                  token, std::stoul(page.text("channel")), {bytes.begin(), bytes.end() - 1}, 3)),
              "");
    EXPECT_EQ(page.text("message"), "0,7,255,@3");
}

TEST(PageScripts, ReplyForAnUnknownCallbackOnlyWarns) {
    Page page;
    page.engine.run("__SHELL_INTERNALS__.runCallback(12345, 1)");
    // The warning has to name the id. Being the first in the list, it also shows that installing
    // the scripts gave none.
    EXPECT_NE(page.text("warnings[0]").find("12345"), std::string::npos);
}

TEST(PageScripts, KeyStaysOutOfEveryPageObject) {
    Page page;
    // Walks the bridge object through its own property names, hidden ones included, down to five
    // levels. `seen` ends cycles, and a property that throws when read is skipped. The result
    // lists the names of properties whose value is exactly the key.
    std::string scan = page.engine.text_of(
        "(function () { const seen = new Set(); const found = [];"
        " (function walk(o, depth) { if (!o || depth > 4 || seen.has(o)) return; seen.add(o);"
        "   for (const name of Object.getOwnPropertyNames(o)) { let v; try { v = o[name]; }"
        "   catch (e) { continue; } if (v === '" +
        std::string(key) +
        "') found.push(name);"
        "   if (typeof v === 'object') walk(v, depth + 1); } })(__SHELL_INTERNALS__, 0);"
        " return found.join(','); })()");
    EXPECT_EQ(scan, "");
}

TEST(PageScripts, OrderAndOptionalScripts) {
    WebviewScriptSettings settings = main_settings();
    // Comments serve as transports here: they are easy to recognise in the list and do nothing
    // when run.
    const TransportScripts transport{"/*studio transport*/", "/*other transport*/"};
    std::vector<PageScript> plain =
        page_scripts(transport, {"globalThis.familyScript = 'yes';"}, settings);
    ASSERT_EQ(plain.size(), 7u);
    // One transport or the other, never both: the engine picks by the document's address.
    EXPECT_EQ(plain[2].source, "/*studio transport*/");
    EXPECT_EQ(plain[2].audience, ScriptAudience::StudioDocuments);
    EXPECT_EQ(plain[3].source, "/*other transport*/");
    EXPECT_EQ(plain[3].audience, ScriptAudience::OtherDocuments);
    // A family's script runs in a function of its own, after the core.
    testing::ScriptEngine engine;
    // The script assigns through globalThis because it runs inside a function, where a plain
    // declaration would stay local.
    EXPECT_EQ(engine.run(plain[6].source), "");
    EXPECT_EQ(engine.text_of("familyScript"), "yes");
    for (std::size_t i : {0u, 1u, 4u, 5u, 6u}) {
        EXPECT_EQ(plain[i].audience, ScriptAudience::EveryDocument) << i;
    }

    settings.freeze_prototype = FreezePrototype::On;
    settings.zoom_hotkeys = ZoomHotkeys::On;
    std::vector<PageScript> full =
        page_scripts(transport, {"globalThis.familyScript = 'yes';"}, settings);
    // Only the zoom setting adds a script, at index 7. Freezing the prototype changes the text of
    // the script at index 5, so the count goes from 7 to 8 and not to 9.
    ASSERT_EQ(full.size(), 8u);
    EXPECT_NE(full[5].source.find("Object.freeze(Object.prototype)"), std::string::npos);
    EXPECT_NE(full[7].source.find("set_webview_zoom"), std::string::npos);
}

TEST(PageScripts, OnlyTheStudiosTransportHoldsTheInvokeKey) {
    const TransportScripts transport =
        transport_scripts({std::string(key), "publicpublicpublic01", "https://localhost"});
    EXPECT_NE(transport.studio.find(key), std::string::npos);
    EXPECT_EQ(transport.other.find(key), std::string::npos);
    EXPECT_NE(transport.other.find("publicpublicpublic01"), std::string::npos);

    // A document of the studio's host on another port is placed the studio's script by the
    // engine, but takes the public key.
    for (const auto& [origin, expected] :
         {std::pair{"https://localhost", std::string(key)},
          std::pair{"https://localhost:8443", std::string("publicpublicpublic01")}}) {
        testing::ScriptEngine engine;
        // The origin has to be in place before the scripts are installed.
        engine.run("globalThis.location = { origin: '" + std::string(origin) + "' };");
        for (const PageScript& script : page_scripts(transport, {}, main_settings())) {
            // The studio's transport runs for both origins, so the script itself must tell port
            // 8443 from the studio's origin and fall back to the public key.
            if (script.audience != ScriptAudience::OtherDocuments) {
                EXPECT_EQ(engine.run(script.source), "");
            }
        }
        engine.run("__SHELL_INTERNALS__.invoke('plugin:app|name')");
        EXPECT_EQ(engine.text_of("fetches[0].init.headers['shell-invoke-key']"), expected)
            << origin;
    }
}

TEST(PageScripts, ShellScriptsRunOnlyInTheDocumentThatAsked) {
    Page page;
    page.engine.run("globalThis.outcome = 'pending';"
                    "__SHELL_INTERNALS__.invoke('plugin:app|name').then(v => outcome = 'ok ' + v,"
                    " e => outcome = 'error ' + e);");
    const std::uint32_t callback =
        std::stoul(page.text("fetches[0].init.headers['shell-callback']"));
    const std::string token = page.text("fetches[0].init.headers['shell-document']");
    ASSERT_EQ(token.size(), 32u);
    // Another document's token, or none: nothing happens.
    for (const std::string& other : {std::string(32, '0'), std::string()}) {
        EXPECT_EQ(page.engine.run(reply_script(other, callback, 0, json_reply("no"))), "");
        EXPECT_EQ(page.text("outcome"), "pending");
    }
    // The callback id is the same as before, so this also shows that the refused scripts did not
    // use up the callback.
    EXPECT_EQ(page.engine.run(reply_script(token, callback, 0, json_reply("yes"))), "");
    EXPECT_EQ(page.text("outcome"), "ok yes");
}

TEST(PageScripts, PageReplacementsNeverSeeTheKeyOrTheDocumentToken) {
    Page page;
    // One call before the page replaces anything, to learn the document's token.
    page.engine.run("__SHELL_INTERNALS__.invoke('plugin:app|version')");
    // This call takes index 0 in `fetches`, so the calls made after the replacements start at
    // index 1.
    const std::string token = page.text("fetches[0].init.headers['shell-document']");
    // This only defines the replacements; they take effect when the next script calls
    // `replaceBuiltIns`.
    ASSERT_EQ(page.engine.run(testing::hostile_replacements()), "");
    // Both transports, a channel message fetched from the shell, and every kind of payload.
    EXPECT_EQ(page.engine.run(
                  "replaceBuiltIns();"
                  "globalThis.outcomes = [];"
                  "const internals = __SHELL_INTERNALS__;"
                  "internals.invoke('plugin:app|name', {m: new Map([['k', 1]]),"
                  " b: new Uint8Array([1]), a: new Uint8Array([2]).buffer},"
                  " {headers: {'X-Extra': '1'}}).then((v) => outcomes.push('name ' + v));"
                  "answer(1, 200, {'Shell-Response': 'ok', 'Content-Type': 'application/json'},"
                  " '\"tolvenique-studio\"');"
                  "const channel = internals.transformCallback((m) => outcomes.push("
                  "'channel ' + m.index + ' ' + m.message.byteLength));"
                  "internals.fetchChannelMessage(['" +
                  token +
                  "', channel, 9, 4]);"
                  "answer(2, 200, {'Shell-Response': 'ok', 'Content-Type':"
                  " 'application/octet-stream'}, 'xyz');"
                  "internals.invoke('plugin:app|version', new Uint8Array([7]))"
                  ".then((v) => outcomes.push('version ' + v));"
                  "fetches[3].reject(new TypeError('blocked'));"),
              "");
    // Checked first: looking at the outcomes below goes through the replacements too.
    EXPECT_EQ(page.text(testing::kept_texts_containing(key)), "");
    EXPECT_EQ(page.text(testing::kept_texts_containing(token)), "");
    // The replacements were in the way: they kept the answers.
    EXPECT_NE(page.text(testing::kept_texts_containing("tolvenique-studio")), "");
    // The three letters of 'xyz' arrive as three bytes at index 4. The version call has no entry,
    // since its posted message is not answered.
    EXPECT_EQ(page.text("outcomes.join()"), "name tolvenique-studio,channel 4 3");
    EXPECT_EQ(page.text("posted.length"), "1");
    // The key and the token did travel in the posted message, so their absence from the kept texts
    // is not for want of use.
    EXPECT_EQ(page.text("JSON.parse(posted[0]).__SHELL_INVOKE_KEY__"), key);
    EXPECT_EQ(page.text("JSON.parse(posted[0]).__SHELL_DOCUMENT__"), token);
}

TEST(PageScripts, FrozenPrototypeWhenConfigured) {
    WebviewScriptSettings settings = main_settings();
    settings.freeze_prototype = FreezePrototype::On;
    // The constructor also checks that the installed scripts still run with this setting on.
    Page page(settings);
    EXPECT_EQ(page.text("Object.isFrozen(Object.prototype)"), "true");
}

TEST(PageScripts, LabelsCannotBreakOutOfTheirLiterals) {
    WebviewScriptSettings settings = main_settings();
    // The text tries to close the string and the objects around it, holds characters that end a
    // line in JavaScript, names the marker of another slot, and ends in a backslash that could
    // escape the closing quote.
    const std::string hostile =
        "\"}});globalThis.pwned=1;//\n'\u2028\u2029</script>__TEMPLATE_webview_label__\\";
    settings.window_label = hostile;
    Page page(settings);
    EXPECT_EQ(page.text("typeof globalThis.pwned"), "undefined");
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.metadata.currentWindow.label === " +
                        nlohmann::json(hostile).dump()),
              "true");
    // The marker inside the window label stayed plain text, and the real webview slot still got
    // its own value.
    EXPECT_EQ(page.text("__SHELL_INTERNALS__.metadata.currentWebview.label"), "main");
}

TEST(ScriptTemplate, ValueAndRawSlots) {
    TemplateSlots slots{.values = {{"name", "a\"b"}, {"object", nlohmann::json{{"k", 1}}}},
                        .raw = {{"code", "f()"}}};
    // Values go in as JSON literals, quotes included, and raw slots as they are. A name may appear
    // more than once, and a marker without a slot stays in the text unchanged.
    EXPECT_EQ(fill_template("x(__TEMPLATE_name__, __TEMPLATE_object__); __RAW_code__; "
                            "__TEMPLATE_name__ __TEMPLATE_absent__ __other__",
                            slots),
              R"(x("a\"b", {"k":1}); f(); "a\"b" __TEMPLATE_absent__ __other__)");
    // Text put into one slot is never searched for another slot's marker.
    EXPECT_EQ(fill_template("__TEMPLATE_a__ __TEMPLATE_b__",
                            {.values = {{"a", "__TEMPLATE_b__"}, {"b", 2}}}),
              R"("__TEMPLATE_b__" 2)");
    EXPECT_EQ(fill_template("__TEMPLATE_v__", {.values = {{"v", "\u00e9\u2028"}}}),
              R"("\u00e9\u2028")");
}

} // namespace
} // namespace studio::bridge
