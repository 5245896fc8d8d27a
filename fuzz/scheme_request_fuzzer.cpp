// Requests to the ipc scheme as any frame could send them: arbitrary method, path, headers and
// body, decoded and answered.
#include "bridge/scheme_request.h"
#include "bridge/scheme_response.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace studio::bridge;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The order of the Consume calls decides what each input byte means, so reordering them
    // changes what saved inputs exercise.
    FuzzedDataProvider input(data, size);
    SchemeRequestHead request;
    request.method = input.ConsumeRandomLengthString(8);
    request.path = input.ConsumeRandomLengthString(64);
    static const char* const names[] = {"Content-Type",   "Shell-Invoke-Key", "Origin",
                                        "Shell-Callback", "Shell-Error",      "Shell-Channel-Id"};
    int count = input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i) {
        // The range includes both ends, so 5 is the last of the six names and must change with the
        // array. Names can repeat, which gives requests with duplicate headers.
        std::string name = input.ConsumeBool() ? names[input.ConsumeIntegralInRange(0, 5)]
                                               : input.ConsumeRandomLengthString(16);
        request.headers.emplace_back(name, input.ConsumeRandomLengthString(64));
    }
    // Takes whatever is left, so it has to be the last draw.
    std::string body = input.ConsumeRemainingBytesAsString();
    if (route_scheme_method(request.method) == SchemeRoute::Invoke) {
        studio::Result<SchemeHead> head = decode_scheme_head(request);
        // The head says how to read the body. A head error is carried into the decoded result, so
        // one test below covers both failures, and the head is read only when it exists.
        studio::Result<Body> decoded =
            head ? decode_scheme_body(head->body_kind, body) : studio::Error{head.error()};
        SchemeResponse response = decoded ? scheme_response(json_reply(head->request.cmd))
                                          : scheme_failure(decoded.error());
        (void)response;
    }
    return 0;
}
