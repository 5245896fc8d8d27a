#pragma once

#include "context/asset_set.h"
#include "context/configuration.h"
#include "context/response_body.h"
#include "support/result.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace studio::context {

inline constexpr std::string_view kAppScheme = "shell";
inline constexpr std::string_view kAppSchemeBase = "shell://localhost";

// A page served from the asset set. The configuration carries no content security policy,
// so no policy text is attached to a page.
struct Asset {
    std::string bytes;
    std::string mime_type;
};

// Finds the page for an app-scheme request path: one trailing "/" dropped, percent-decoded
// (invalid UTF-8 becomes U+FFFD), empty meaning "index.html", then P, P.html, P/index.html
// and index.html tried in turn. Fails with "asset not found: " + P.
Result<Asset> lookup_asset(const AssetSet& assets, std::string_view request_path);

struct SchemeResponse {
    int status = 200;
    // In the order they are sent; a name may repeat.
    std::vector<std::pair<std::string, std::string>> headers;
    ResponseBody body;
};

// Answers one app-scheme request. `request_address` is the request's URI as text,
// `window_origin` the origin of the web view that asked.
SchemeResponse handle_app_scheme_request(std::string_view request_address,
                                         std::string_view window_origin, const AssetSet& assets,
                                         const SecuritySettings& security);

} // namespace studio::context
