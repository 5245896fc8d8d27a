#include "authority/invoke_key.h"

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

} // namespace studio::authority
