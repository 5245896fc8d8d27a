#pragma once

#include "bridge/invoke_request.h"
#include "support/result.h"

#include <string_view>

namespace studio::bridge {

// Decodes one message-channel envelope from the page at `page_url` into an invoke request.
// The error text is what the page's console receives.
Result<InvokeRequest> parse_envelope(std::string_view text, std::string_view page_url);

// Whether a header name and value may travel in a request, as HTTP allows them.
bool is_valid_header_name(std::string_view name);
bool is_valid_header_value(std::string_view value);

} // namespace studio::bridge
