/*
 * Draws the run's key from random bytes, keeps it as printable text and compares presented keys
 * against that text.
 */
#include "bridge/invoke_key.h"

#include "support/constant_time.h"
#include "support/random.h"
#include "support/z85.h"

#include <array>
#include <cstdint>

namespace studio::bridge {

Result<InvokeKey> InvokeKey::generate() {
    std::array<std::uint8_t, 16> bytes{};
    if (Status filled = support::fill_random(bytes); !filled) {
        return Error{"failed to generate the invoke key: " + filled.error()};
    }
    // Z85 turns every 4 bytes into 5 characters, so the byte count must stay a multiple of four.
    Result<std::string> text = support::z85_encode(bytes);
    if (!text) {
        return Error{text.error()};
    }
    return InvokeKey(std::move(*text));
}

bool InvokeKey::matches(std::string_view presented) const {
    return support::constant_time_equal(m_text, presented);
}

} // namespace studio::bridge
