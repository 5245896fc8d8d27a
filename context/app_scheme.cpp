/*
 * Answers app-scheme requests from an in-memory asset set. The request address is cut down to a
 * path, the path is tried against a few candidate names, and the first hit is returned with a
 * media type and headers. When no candidate exists, the reply is a plain-text 500 carrying the
 * lookup's message.
 */
#include "context/app_scheme.h"

#include "support/percent_decode.h"

#include <array>

namespace studio::context {
namespace {

constexpr std::string_view kAllowOrigin = "Access-Control-Allow-Origin";

// No asset is ever served by this program, so a short table of the usual web types is
// enough; anything else is served as bytes.
std::string_view mime_type_of(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".mjs", "text/javascript"},
        {".css", "text/css"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/vnd.microsoft.icon"},
        {".wasm", "application/wasm"},
        {".txt", "text/plain"},
    }};
    // The suffix comparison is case-sensitive, so "logo.PNG" falls through to the generic type.
    for (const auto& [suffix, type] : types) {
        if (name.ends_with(suffix)) {
            return type;
        }
    }
    return "application/octet-stream";
}

} // namespace

Result<Asset> lookup_asset(const AssetSet& assets, std::string_view request_path) {
    // Done before decoding, so a final "%2F" is not taken for the trailing slash. "/docs/" becomes
    // "/docs", and "/" becomes empty.
    if (request_path.ends_with('/')) {
        request_path.remove_suffix(1);
    }
    std::string path = support::percent_decode_lossy(request_path);
    if (path.empty()) {
        path = "index.html";
    } else if (path.starts_with('/')) {
        path.erase(0, 1);
    }

    // For "docs" this tries docs, docs.html, docs/index.html and index.html. The last entry means
    // an unknown path still gets the start page, and the lookup fails only if that is absent too.
    const std::array<std::string, 4> candidates{path, path + ".html", path + "/index.html",
                                                "index.html"};
    for (const auto& name : candidates) {
        const auto bytes = assets.find(asset_key(name));
        if (!bytes) {
            continue;
        }
        // Both the text repair and the media type follow the candidate that matched, not the
        // request: "docs" found as docs.html is sent as HTML.
        Asset asset{.bytes =
                        name.ends_with(".html") ? support::utf8_lossy(*bytes) : std::string(*bytes),
                    .mime_type = std::string(mime_type_of(name))};
        return asset;
    }
    return Error{"asset not found: " + path};
}

SchemeResponse handle_app_scheme_request(std::string_view request_address,
                                         std::string_view window_origin, const AssetSet& assets,
                                         const SecuritySettings& security) {
    // Without a query or fragment, find_first_of gives npos and the whole address is kept.
    const std::string_view address = request_address.substr(0, request_address.find_first_of("?#"));
    const std::string_view path = address.starts_with(kAppSchemeBase)
                                      ? address.substr(kAppSchemeBase.size())
                                      : std::string_view{};

    auto asset = lookup_asset(assets, path);
    if (!asset) {
        return SchemeResponse{
            .status = 500,
            .headers = {{"Content-Type", "text/plain"},
                        {std::string(kAllowOrigin), std::string(window_origin)}},
            .body = asset.error(),
        };
    }
    SchemeResponse response{.status = 200, .headers = {}, .body = std::move(asset->bytes)};
    // Assigned before the two headers below are appended, because assigning later would discard
    // them.
    if (security.response_headers) {
        response.headers = *security.response_headers;
    }
    response.headers.emplace_back(kAllowOrigin, window_origin);
    response.headers.emplace_back("Content-Type", std::move(asset->mime_type));
    return response;
}

} // namespace studio::context
