/*
 * Makes the random key of a run and tells from a presented key which kind of document sent it, the
 * invoke key taking precedence over the public one.
 */
#include "authority/invoke_key.h"

#include "support/constant_time.h"
#include "support/random.h"
#include "support/z85.h"

#include <array>
#include <cstdint>

namespace studio::authority {

Result<std::string> generate_invoke_key() {
    std::array<std::uint8_t, 16> bytes{};
    if (auto status = support::fill_random(bytes); !status) {
        return Error{status.error()};
    }
    return support::z85_encode(bytes);
}

KeyHolder key_holder(std::string_view presented, const InvokeKeys& keys) {
    const bool invoke = support::constant_time_equal(presented, keys.invoke_key);
    const bool public_key =
        !keys.public_key.empty() && support::constant_time_equal(presented, keys.public_key);
    // An unset invoke key must not count as matched by a request that presents an empty key.
    if (invoke && !keys.invoke_key.empty()) {
        return KeyHolder::StudioDocument;
    }
    return public_key ? KeyHolder::OtherDocument : KeyHolder::Nobody;
}

} // namespace studio::authority
