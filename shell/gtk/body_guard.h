#pragma once

#include "support/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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
    // How many of the last used marks are remembered and refused again.
    static constexpr std::size_t remembered_nonces = 65536;

    // Fails when the system cannot supply random bytes for the secret.
    static Result<BodyGuard> create();
    // The web process's guard, from the secret the UI process handed over.
    explicit BodyGuard(std::string secret) : m_secret(std::move(secret)) {}

    // Handed to the web process extension at start; never shown to a page.
    const std::string& secret() const { return m_secret; }

    // `count` fresh marks, each with a nonce of its own; none when the system's random source
    // fails, so that no mark could be predicted.
    std::vector<std::string> issue(std::size_t count) const;
    bool admit(std::string_view mark);

  private:
    // A nonce's 128 bits, as two words.
    using Nonce = std::array<std::uint64_t, 2>;
    struct NonceHash {
        // The nonce is random already.
        std::size_t operator()(const Nonce& nonce) const { return nonce[0] ^ nonce[1]; }
    };

    std::string m_secret;
    // The last nonces used, so that a mark is admitted once: a set to look them up in, and a
    // ring that says which one to forget next. Held as numbers, not text, and the ring is made
    // at its full size at once, so that the guard's memory barely grows over a long run of
    // requests.
    std::unordered_set<Nonce, NonceHash> m_used;
    std::vector<Nonce> m_used_order;
    std::size_t m_next_forgotten = 0;
};

} // namespace studio::shell::gtk
