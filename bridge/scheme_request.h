#pragma once

#include "bridge/invoke_request.h"
#include "support/result.h"

#include <string>
#include <utility>
#include <vector>

namespace studio::bridge {

// What a request to the ipc scheme carries before its body: the body is read only once the
// request has been judged.
struct SchemeRequestHead {
    std::string method;
    // The address path, still percent-encoded ("/plugin%3Aapp%7Cname").
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
};

// How a request's body is to be read, decided from its Content-Type alone.
enum class BodyKind { Bytes, Json };

// What the address and headers of a request carry, decoded before its body is touched.
struct SchemeHead {
    // Everything but the body, which is left an empty object.
    InvokeRequest request;
    BodyKind body_kind = BodyKind::Json;
};

// Decodes the address and headers of a POST to the ipc scheme, checking in a fixed order;
// the first failure's text is the 500 answer. Never looks at the body, so a request can be
// judged (key, origin, command) before its body is read.
Result<SchemeHead> decode_scheme_head(const SchemeRequestHead& request);

// The body as the head's content type says: raw bytes, or JSON (empty is an empty object).
Result<Body> decode_scheme_body(BodyKind kind, std::string_view bytes);

} // namespace studio::bridge
