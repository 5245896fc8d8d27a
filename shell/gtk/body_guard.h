#pragma once

#include "support/result.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace studio::shell::gtk {

// Decides which ipc requests may leave a web process and whose body may be read. WebKit crashes in
// the UI process when it reads a body backed by a Blob or FormData, and copies every body into
// it before any handler there can refuse it. The web process extension marks each ipc request
// of a top document whose body is text or a byte buffer with a nonce and its HMAC under this
// run's secret; it lets only marked requests leave, and the UI process reads a body only behind
// a valid mark that was not used before. Both processes hold a guard with the same secret.
class BodyGuard {
  public:
    static constexpr std::string_view mark_header = "Shell-Body-Guard";

    // Fails when the system cannot supply random bytes for the secret.
    static Result<BodyGuard> create();
    // The web process's guard, from the secret the UI process handed over.
    explicit BodyGuard(std::string secret) : m_secret(std::move(secret)) {}

    // Handed to the web process extension at start; never shown to a page.
    const std::string& secret() const { return m_secret; }

    // A fresh mark; empty when the system's random source fails, so that no mark could be
    // predicted.
    std::string issue() const;
    bool admit(std::string_view mark);

  private:
    std::string m_secret;
    // Nonces already used, oldest first; bounded so that a long run does not grow without end.
    std::unordered_set<std::string> m_used;
    std::deque<std::string> m_used_order;
};

} // namespace studio::shell::gtk
