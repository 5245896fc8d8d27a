#include "support/random.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/random.h>

namespace studio::support {

Status fill_random(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // Requests above 256 bytes may come back short, and a signal may interrupt
        // the wait for the pool at boot; both only mean "ask again".
        ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Error{std::string("cannot read random bytes: ") + std::strerror(errno)};
        }
        filled += static_cast<std::size_t>(got);
    }
    return success();
}

Result<std::uint32_t> random_u32() {
    std::uint8_t bytes[4];
    if (auto status = fill_random(bytes); !status) {
        return Error{status.error()};
    }
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

} // namespace studio::support
