#pragma once

#include <jsc/jsc.h>
#include <string>
#include <string_view>

namespace studio::bridge::testing {

// Defines `readRequest(init)`, which reads the options of fetch as the engine's bindings do:
// every RequestInit member through an ordinary property read, and the headers as a list of
// pairs when they have an iterator, else as a record of own enumerable properties. It returns
// {read, headers}, both without a prototype. Everything it uses is taken when it is defined.
extern const std::string_view request_reading;

// The replacements a hostile test page makes (tests/e2e/pages/hostile_replacements.js): it
// defines `replaceBuiltIns()` and `keptTexts()`.
std::string hostile_replacements();

// An expression: the strings kept by the replacements that contain `part`, joined by "|".
std::string kept_texts_containing(std::string_view part);

// A bare JavaScript context with stand-ins for the parts of a browser page that the scripts
// under test use.
class ScriptEngine {
  public:
    // Just enough of a page (window, fetch, Headers, the native message handler) for the
    // bridge's page scripts to run in.
    ScriptEngine();
    // A context in which `environment`, the test's own stand-ins, has run.
    explicit ScriptEngine(std::string_view environment);
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // Evaluates `script`; returns the exception message, or nothing.
    std::string run(std::string_view script);
    // The value of `expression` as text ("undefined" for undefined).
    std::string text_of(std::string_view expression);

  private:
    JSCContext* m_context;
};

} // namespace studio::bridge::testing
