#pragma once

#include "bridge/invoke_request.h"
#include "support/result.h"

#include <string_view>

namespace studio::bridge {

// Decodes one message-channel envelope from the page at `page_url` into an invoke request.
// The error text is what the page's console receives.
Result<InvokeRequest> parse_envelope(std::string_view text, std::string_view page_url);

} // namespace studio::bridge
