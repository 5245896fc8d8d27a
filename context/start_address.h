#pragma once

#include "context/configuration.h"
#include "context/page_origin.h"
#include "context/window_record.h"
#include "support/result.h"
#include "support/url.h"

#include <string>
#include <string_view>

namespace studio::context {

inline constexpr std::string_view kDataUrlRefusal =
    "data URLs are not supported without the `webview-data-url` feature.";

// The frontend location when it is an address, otherwise the app scheme's base.
Result<support::Url> frontend_base(const BuildSection& build);

// The address a web view starts at. "index.html" is the frontend base itself, query
// included; other application paths resolve against it as relative references.
// Fails for a "data" address and for a path that does not resolve.
Result<support::Url> resolve_start_address(const WebviewAddress& address,
                                           const support::Url& frontend_base);

// Scheme "://" host [":" port], or "null" for data addresses and addresses without a host.
std::string window_origin(const support::Url& start_address);

} // namespace studio::context
