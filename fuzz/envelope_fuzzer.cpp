// Message-channel envelopes as any frame could post them, parsed and answered by script.
#include "bridge/envelope.h"
#include "bridge/page_call.h"

using namespace studio::bridge;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    studio::Result<InvokeRequest> request = parse_envelope(text, "https://localhost/");
    if (request) {
        const auto* body = std::get_if<nlohmann::json>(&request->body);
        std::string script =
            reply_script(request->document_token, request->callback, request->error,
                         body ? json_reply(*body) : error_reply("bytes"));
        (void)script;
    }
    return 0;
}
