#include "shell/gtk/body_guard.h"

#include "shell/gtk/glib_ptr.h"
#include "support/constant_time.h"
#include "support/random.h"

#include <array>
#include <cstdint>
#include <glib.h>
#include <memory>
#include <optional>

namespace studio::shell::gtk {

namespace {

using GHmacPtr = std::unique_ptr<GHmac, GLibFree<g_hmac_unref>>;

// A mark issued here is 97 characters (a 32-digit nonce, a dot, a 64-digit HMAC); a page may put
// anything in an address's fragment, so a longer one is refused before anything is computed.
constexpr std::size_t longest_mark = 128;

// The nonce of a mark issued here: 32 hexadecimal digits. Nothing else is ever admitted.
std::optional<std::array<std::uint64_t, 2>> nonce_value(std::string_view text) {
    std::array<std::uint64_t, 2> value{};
    if (text.size() != 32)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int digit = g_ascii_xdigit_value(text[i]);
        if (digit < 0)
            return std::nullopt;
        value[i / 16] = (value[i / 16] << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

} // namespace

Result<BodyGuard> BodyGuard::create() {
    std::array<std::uint8_t, 32> bytes{};
    if (Status filled = support::fill_random(bytes); !filled) {
        return Error{filled.error()};
    }
    const GCharPtr hex(g_compute_checksum_for_data(G_CHECKSUM_SHA256, bytes.data(), bytes.size()));
    return BodyGuard{std::string(hex.get())};
}

std::vector<std::string> BodyGuard::issue(std::size_t count) const {
    constexpr std::size_t nonce_size = 16;
    std::vector<std::uint8_t> nonce_bytes(count * nonce_size);
    if (!support::fill_random(nonce_bytes))
        return {};
    // The key is taken in once, and each mark's HMAC starts from a copy of it.
    const GHmacPtr keyed(g_hmac_new(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(m_secret.data()), m_secret.size()));
    std::vector<std::string> marks;
    marks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char nonce[2 * nonce_size];
        for (std::size_t j = 0; j < nonce_size; ++j) {
            const std::uint8_t byte = nonce_bytes[i * nonce_size + j];
            nonce[2 * j] = "0123456789abcdef"[byte >> 4];
            nonce[2 * j + 1] = "0123456789abcdef"[byte & 0xf];
        }
        const GHmacPtr mac(g_hmac_copy(keyed.get()));
        g_hmac_update(mac.get(), reinterpret_cast<const guchar*>(nonce), sizeof nonce);
        std::string mark(nonce, sizeof nonce);
        mark += '.';
        mark += g_hmac_get_string(mac.get());
        marks.push_back(std::move(mark));
    }
    return marks;
}

bool BodyGuard::admit(std::string_view mark) {
    if (mark.size() > longest_mark) {
        return false;
    }
    std::size_t dot = mark.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view nonce_text = mark.substr(0, dot);
    const auto nonce = nonce_value(nonce_text);
    if (!nonce)
        return false;
    const GCharPtr expected(g_compute_hmac_for_string(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(m_secret.data()), m_secret.size(),
        nonce_text.data(), static_cast<gssize>(nonce_text.size())));
    if (!support::constant_time_equal(expected.get(), mark.substr(dot + 1)))
        return false;
    // Made at its full size with the first mark admitted, in each process that admits marks
    // (the UI process, and the web process's extension before a request leaves); a slot holds
    // the oldest nonce once every slot was used.
    if (m_used_order.empty()) {
        m_used_order.resize(remembered_nonces);
        m_used.reserve(remembered_nonces + 1);
    }
    if (!m_used.insert(*nonce).second)
        return false;
    Nonce& slot = m_used_order[m_next_forgotten];
    if (m_used.size() > remembered_nonces)
        m_used.erase(slot);
    slot = *nonce;
    m_next_forgotten = (m_next_forgotten + 1) % remembered_nonces;
    return true;
}

} // namespace studio::shell::gtk
