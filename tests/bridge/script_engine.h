#pragma once

#include <jsc/jsc.h>
#include <string>
#include <string_view>

namespace studio::bridge::testing {

// A bare JavaScript context with just enough of a browser page (window, fetch, Headers,
// the native message handler) for the page scripts to run in.
class ScriptEngine {
  public:
    ScriptEngine();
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
