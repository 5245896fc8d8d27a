// Command arguments from a page: any JSON body or bytes, read as every argument type.
#include "bridge/command_arguments.h"
#include "bridge/json_body.h"

using namespace studio::bridge;

namespace {

// Both readers run for the same key and type. Their results are dropped, since only a crash or a
// sanitizer report counts here.
template <typename T> void read(const CommandArguments& arguments, std::string_view key) {
    (void)arguments.required<T>(key);
    (void)arguments.optional<T>(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The raw bytes stay the body unless the text parses as JSON, so one input exercises either
    // the bytes form or the JSON form.
    Body body = Bytes(data, data + size);
    if (studio::Result<nlohmann::json> json = parse_page_json(text)) {
        body = std::move(*json);
    }
    CommandArguments arguments("command", body);
    // Fixed, short keys give mutated JSON objects a fair chance of holding one; the empty key is
    // tried too.
    for (std::string_view key : {"a", "b", "", "path", "paths"}) {
        read<std::string>(arguments, key);
        read<bool>(arguments, key);
        read<double>(arguments, key);
        read<std::uint8_t>(arguments, key);
        read<std::uint32_t>(arguments, key);
        read<nlohmann::json>(arguments, key);
        read<std::vector<std::string>>(arguments, key);
        read<Bytes>(arguments, key);
        read<ChannelReference>(arguments, key);
    }
    return 0;
}
