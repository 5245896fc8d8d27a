#pragma once

#include "bridge/invoke_request.h"
#include "support/result.h"

#include <string>
#include <utility>
#include <vector>

namespace studio::bridge {

// One request to the ipc scheme as the web view delivered it.
struct SchemeRequest {
    std::string method;
    // The address path, still percent-encoded ("/plugin%3Aapp%7Cname").
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    Bytes body;
};

// Decodes a POST to the ipc scheme into an invoke request, checking in a fixed order; the
// first failure's text is the 500 answer.
Result<InvokeRequest> decode_scheme_request(const SchemeRequest& request);

} // namespace studio::bridge
