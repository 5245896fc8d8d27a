#include "shell/gtk/body_guard.h"

#include "shell/gtk/glib_ptr.h"
#include "support/constant_time.h"
#include "support/random.h"

#include <array>
#include <cstdint>
#include <glib.h>

namespace studio::shell::gtk {

namespace {

constexpr std::size_t remembered_nonces = 65536;
// A mark issued here is 97 characters (a 32-digit nonce, a dot, a 64-digit HMAC); a page may put
// anything in an address's fragment, so a longer one is refused before anything is computed.
constexpr std::size_t longest_mark = 128;

} // namespace

Result<BodyGuard> BodyGuard::create() {
    std::array<std::uint8_t, 32> bytes{};
    if (Status filled = support::fill_random(bytes); !filled) {
        return Error{filled.error()};
    }
    const GCharPtr hex(g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size()));
    return BodyGuard{std::string(hex.get())};
}

std::string BodyGuard::issue() const {
    std::array<std::uint8_t, 16> nonce_bytes{};
    if (!support::fill_random(nonce_bytes))
        return {};
    const GCharPtr nonce(
        g_compute_checksum_for_data(G_CHECKSUM_MD5, nonce_bytes.data(), nonce_bytes.size()));
    const GCharPtr mac(g_compute_hmac_for_string(G_CHECKSUM_SHA256,
                                                 reinterpret_cast<const guchar*>(m_secret.data()),
                                                 m_secret.size(), nonce.get(), -1));
    return std::string(nonce.get()) + "." + mac.get();
}

bool BodyGuard::admit(std::string_view mark) {
    if (mark.size() > longest_mark) {
        return false;
    }
    std::size_t dot = mark.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string nonce(mark.substr(0, dot));
    const GCharPtr expected(g_compute_hmac_for_string(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(m_secret.data()), m_secret.size(),
        nonce.c_str(), static_cast<gssize>(nonce.size())));
    bool valid = support::constant_time_equal(expected.get(), mark.substr(dot + 1));
    if (!valid || !m_used.insert(nonce).second) {
        return false;
    }
    m_used_order.push_back(std::move(nonce));
    if (m_used_order.size() > remembered_nonces) {
        m_used.erase(m_used_order.front());
        m_used_order.pop_front();
    }
    return true;
}

} // namespace studio::shell::gtk
