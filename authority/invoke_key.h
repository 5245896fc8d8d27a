#pragma once

#include "support/result.h"

#include <string>
#include <string_view>

namespace studio::authority {

// A fresh per-run invoke key: 16 bytes from the system's random source, Z85-encoded
// into 20 printable characters. Fails only when the system cannot supply random bytes.
Result<std::string> generate_invoke_key();

// The two keys of a run. The invoke key carries the studio's rights and only the studio's own
// documents receive it; every other document receives the public key, whose requests are
// judged as a remote page's whatever origin they name.
struct InvokeKeys {
    InvokeKeys(std::string_view invoke, std::string_view public_key = {})
        : invoke_key(invoke), public_key(public_key) {}
    std::string_view invoke_key;
    std::string_view public_key;
};

// Who presented a key.
enum class KeyHolder { StudioDocument, OtherDocument, Nobody };

// Compares without an early exit, so the time taken tells nothing about either key.
KeyHolder key_holder(std::string_view presented, const InvokeKeys& keys);

} // namespace studio::authority
