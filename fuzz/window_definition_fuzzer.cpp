// Feeds arbitrary bytes to the window definition reader: it must answer with a record or
// an error, never crash, hang or leak.
#include "context/window_definition.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto record = studio::context::parse_window_definition(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record.ok() && record.error().empty()) {
        __builtin_trap();
    }
    return 0;
}
