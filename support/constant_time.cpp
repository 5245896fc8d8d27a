#include "support/constant_time.h"

namespace studio::support {

bool constant_time_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Every byte is visited whatever the earlier ones held; the volatile accumulator
    // keeps the compiler from turning the loop back into an early exit.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace studio::support
