#pragma once

#include "support/result.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace studio::shell::gtk {

// Decides whether the body of an ipc request may be read. WebKit crashes in the UI process when
// it reads a body backed by a Blob or FormData; the web process extension marks each ipc
// request whose body is text or a byte buffer with a nonce and its HMAC under this run's secret.
// A body is read only behind a valid mark that was not used before.
class BodyGuard {
  public:
    static constexpr std::string_view mark_header = "Shell-Body-Guard";

    // Fails when the system cannot supply random bytes for the secret.
    static Result<BodyGuard> create();

    // Handed to the web process extension at start; never shown to a page.
    const std::string& secret() const { return m_secret; }

    bool admit(std::string_view mark);

  private:
    explicit BodyGuard(std::string secret) : m_secret(std::move(secret)) {}

    std::string m_secret;
    // Nonces already used, oldest first; bounded so that a long run does not grow without end.
    std::unordered_set<std::string> m_used;
    std::deque<std::string> m_used_order;
};

} // namespace studio::shell::gtk
