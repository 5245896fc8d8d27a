#pragma once

#include "support/result.h"

#include <string>
#include <string_view>

namespace studio::bridge {

// The run's secret that every bridge request must present: 16 random bytes in Z85 (20
// characters). It lives in the transport script's closure and here, nowhere else; nothing
// prints it.
class InvokeKey {
  public:
    // Fails when the system cannot supply random bytes; the shell cannot start without a key.
    static Result<InvokeKey> generate();

    // Compares in constant time, so that the time of a refusal tells nothing about the key.
    bool matches(std::string_view presented) const;

    // Only for building the transport script.
    const std::string& text() const { return m_text; }

  private:
    explicit InvokeKey(std::string text) : m_text(std::move(text)) {}
    std::string m_text;
};

} // namespace studio::bridge
