/*
 * Runs page scripts in a JavaScriptCore context without a browser and hands exceptions and results
 * back as text. The default engine first evaluates the reader of fetch options and then a stub
 * page, whose fetch calls that reader and leaves a pending entry until the test settles it by
 * index through answer(). The context lives as long as the engine, so globals set by one run() are
 * seen by later run() and text_of() calls. The hostile replacements are plain script text that a
 * test runs itself, after which it can evaluate the expression built by kept_texts_containing().
 */
#include "script_engine.h"

#include <fstream>
#include <sstream>

namespace studio::bridge::testing {

// Members are read even when inherited, so a getter that a page puts on Object.prototype runs here
// as it would in a real fetch. The headers are taken from the copy in `read`, so a getter for them
// runs once. Names are lower-cased and a later duplicate overwrites: the pairs ['A','1'] and
// ['a','2'] leave a = '2'.
const std::string_view request_reading = R"js(
globalThis.readRequest = (function () {
  const apply = Reflect.apply;
  const ownKeys = Reflect.ownKeys;
  const ownProperty = Object.getOwnPropertyDescriptor;
  const create = Object.create;
  const toText = String;
  const toLowerCase = String.prototype.toLowerCase;
  const members = ['body', 'cache', 'credentials', 'duplex', 'headers', 'integrity', 'keepalive',
    'method', 'mode', 'priority', 'redirect', 'referrer', 'referrerPolicy', 'signal', 'window'];
  const lower = (name) => apply(toLowerCase, toText(name), []);
  return function readRequest(init) {
    const read = create(null);
    if (init !== undefined && init !== null) {
      for (let i = 0; i < members.length; i += 1) {
        read[members[i]] = init[members[i]];
      }
    }
    const headers = create(null);
    const given = read.headers;
    if (given !== undefined && given !== null) {
      const iterate = given[Symbol.iterator];
      if (iterate !== undefined) {
        const iterator = apply(iterate, given, []);
        for (let step = iterator.next(); !step.done; step = iterator.next()) {
          headers[lower(step.value[0])] = toText(step.value[1]);
        }
      } else {
        const names = ownKeys(given);
        for (let i = 0; i < names.length; i += 1) {
          if (ownProperty(given, names[i]).enumerable) {
            headers[lower(names[i])] = toText(given[names[i]]);
          }
        }
      }
    }
    return { __proto__: null, read, headers };
  };
})();
)js";

// The path is fixed at build time by the macro. A file that cannot be opened gives an empty text,
// which runs without an exception, so the trouble first shows when a test calls replaceBuiltIns().
std::string hostile_replacements() {
    std::ifstream file(STUDIO_HOSTILE_REPLACEMENTS);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Wraps `part` in a single-quoted script literal. Line breaks are not escaped, so `part` must hold
// none.
std::string kept_texts_containing(std::string_view part) {
    std::string literal = "'";
    for (char c : part) {
        // A quote would end the literal and a backslash would alter the next character; it's is
        // written as 'it\'s'.
        if (c == '\\' || c == '\'') {
            literal += '\\';
        }
        literal += c;
    }
    literal += "'";
    // With no match the join gives an empty string, which is what tests compare with to show that
    // nothing leaked.
    return "keptTexts().filter((text) => text.indexOf(" + literal + ") >= 0).join('|')";
}

namespace {

// Records what the scripts send: fetch calls in `fetches` (each answered by the test through
// `answer`), message-channel posts in `posted`, console output in `warnings`.
constexpr std::string_view page_stub = R"js(
globalThis.window = globalThis;
globalThis.location = { origin: 'https://localhost' };
globalThis.posted = [];
globalThis.warnings = [];
globalThis.fetches = [];
globalThis.console = {
  warn: (...args) => warnings.push(args.map(String).join(' ')),
  error: (...args) => warnings.push(args.map(String).join(' ')),
  log: () => {},
};
globalThis.crypto = { getRandomValues: (array) => { for (let i = 0; i < array.length; i++) array[i] = Math.floor(Math.random() * 4294967295); return array; } };
globalThis.Headers = class Headers {
  #values = new Map();
  constructor(init) {
    if (init instanceof Headers) init.forEach((v, k) => this.set(k, v));
    else if (Array.isArray(init)) for (const [k, v] of init) this.set(k, v);
    else for (const k of Object.keys(init || {})) this.set(k, init[k]);
  }
  set(name, value) { this.#values.set(String(name).toLowerCase(), String(value)); }
  get(name) { const v = this.#values.get(String(name).toLowerCase()); return v === undefined ? null : v; }
  forEach(visit) { for (const [k, v] of [...this.#values].sort()) visit(v, k, this); }
};
globalThis.Response = class Response {
  #headers;
  #body;
  #status;
  constructor(status, headers, body) {
    this.#status = status;
    this.#headers = new Headers(headers);
    this.#body = body;
  }
  get status() { return this.#status; }
  get headers() { return this.#headers; }
  json() { return Promise.resolve(JSON.parse(this.#body)); }
  text() { return Promise.resolve(this.#body); }
  arrayBuffer() { return Promise.resolve(new ArrayBuffer(this.#body.length)); }
};
(function () {
  const NativePromise = Promise;
  const apply = Reflect.apply;
  const push = Array.prototype.push;
  globalThis.fetch = function (url, init) {
    const request = readRequest(init);
    return new NativePromise((resolve, reject) => apply(push, fetches,
      [{ url, init, headers: request.headers, resolve, reject }]));
  };
  globalThis.webkit = { messageHandlers: { ipc: { postMessage: (m) => apply(push, posted, [m]) } } };
})();
globalThis.answer = function (index, status, headers, body) {
  fetches[index].resolve(new Response(status, headers, body));
};
globalThis.HTMLElement = class {};
globalThis.document = { addEventListener: () => {} };
)js";

} // namespace

// The joined text is a temporary that lives until the delegated constructor has returned, so the
// view it receives stays valid while the script runs.
ScriptEngine::ScriptEngine()
    : ScriptEngine(std::string(request_reading) + std::string(page_stub)) {}

ScriptEngine::ScriptEngine(std::string_view environment) : m_context(jsc_context_new()) {
    run(environment);
}

ScriptEngine::~ScriptEngine() {
    // The engine holds the one reference it got from jsc_context_new(), which is why copying is
    // deleted: a copy would release it twice.
    g_object_unref(m_context);
}

std::string ScriptEngine::run(std::string_view script) {
    // The length is passed because a string_view need not end in a zero byte.
    JSCValue* value =
        jsc_context_evaluate(m_context, script.data(), static_cast<gssize>(script.size()));
    // The caller owns the returned value and must release it, even when the script threw.
    g_object_unref(value);
    JSCException* exception = jsc_context_get_exception(m_context);
    if (exception == nullptr) {
        return {};
    }
    // The exception belongs to the context, so its message is copied before it is cleared. Left
    // uncleared, it would be reported again by the next call.
    std::string message = jsc_exception_get_message(exception);
    jsc_context_clear_exception(m_context);
    // An empty result means success, so an exception without a message needs a text of its own.
    return message.empty() ? "exception" : message;
}

std::string ScriptEngine::text_of(std::string_view expression) {
    // The wrapping call means `expression` must be a single expression, not a statement or one
    // ending in a semicolon.
    std::string script = "String(" + std::string(expression) + ")";
    JSCValue* value = jsc_context_evaluate(m_context, script.c_str(), -1);
    char* text = jsc_value_to_string(value);
    std::string out = text ? text : "";
    g_free(text);
    g_object_unref(value);
    // Checked after the conversion to text, so an exception replaces whatever was read and cannot
    // pass for a normal value.
    if (JSCException* exception = jsc_context_get_exception(m_context)) {
        out = std::string("exception: ") + jsc_exception_get_message(exception);
        jsc_context_clear_exception(m_context);
    }
    return out;
}

} // namespace studio::bridge::testing
