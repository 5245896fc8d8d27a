#include "script_engine.h"

namespace studio::bridge::testing {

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
globalThis.webkit = { messageHandlers: { ipc: { postMessage: (m) => posted.push(m) } } };
globalThis.crypto = { getRandomValues: (array) => { for (let i = 0; i < array.length; i++) array[i] = Math.floor(Math.random() * 4294967295); return array; } };
globalThis.Headers = class {
  constructor(init) { this.values = new Map(); for (const k of Object.keys(init || {})) this.set(k, init[k]); }
  set(name, value) { this.values.set(String(name).toLowerCase(), String(value)); }
  get(name) { const v = this.values.get(String(name).toLowerCase()); return v === undefined ? null : v; }
};
globalThis.fetch = function (url, init) {
  return new Promise((resolve, reject) => fetches.push({ url, init, resolve, reject }));
};
globalThis.answer = function (index, status, headers, body) {
  const h = new Headers(headers);
  fetches[index].resolve({
    status,
    headers: h,
    json: () => Promise.resolve(JSON.parse(body)),
    text: () => Promise.resolve(body),
    arrayBuffer: () => Promise.resolve(new ArrayBuffer(body.length)),
  });
};
globalThis.HTMLElement = class {};
globalThis.document = { addEventListener: () => {} };
)js";

} // namespace

ScriptEngine::ScriptEngine() : m_context(jsc_context_new()) {
    run(page_stub);
}

ScriptEngine::~ScriptEngine() {
    g_object_unref(m_context);
}

std::string ScriptEngine::run(std::string_view script) {
    JSCValue* value =
        jsc_context_evaluate(m_context, script.data(), static_cast<gssize>(script.size()));
    g_object_unref(value);
    JSCException* exception = jsc_context_get_exception(m_context);
    if (exception == nullptr) {
        return {};
    }
    std::string message = jsc_exception_get_message(exception);
    jsc_context_clear_exception(m_context);
    return message.empty() ? "exception" : message;
}

std::string ScriptEngine::text_of(std::string_view expression) {
    std::string script = "String(" + std::string(expression) + ")";
    JSCValue* value = jsc_context_evaluate(m_context, script.c_str(), -1);
    char* text = jsc_value_to_string(value);
    std::string out = text ? text : "";
    g_free(text);
    g_object_unref(value);
    if (JSCException* exception = jsc_context_get_exception(m_context)) {
        out = std::string("exception: ") + jsc_exception_get_message(exception);
        jsc_context_clear_exception(m_context);
    }
    return out;
}

} // namespace studio::bridge::testing
