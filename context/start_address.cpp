/*
 * Decides where a web view starts and which origin its window has. The frontend base comes from
 * configuration or the app scheme. Application paths resolve against it, other addresses replace
 * it, and the result can be reduced to an origin string.
 */
#include "context/start_address.h"

#include "context/app_scheme.h"

namespace studio::context {

Result<support::Url> frontend_base(const BuildSection& build) {
    if (const auto* url = std::get_if<support::Url>(&build.frontend_location)) {
        return *url;
    }
    return support::Url::parse(kAppSchemeBase);
}

Result<support::Url> resolve_start_address(const WebviewAddress& address,
                                           const support::Url& frontend_base) {
    Result<support::Url> resolved = frontend_base;
    if (const auto* path = std::get_if<AppPath>(&address)) {
        if (path->path != "index.html") {
            resolved = support::Url::parse(path->path, &frontend_base);
            if (!resolved) {
                return Error{"invalid application path \"" + path->path +
                             "\": " + resolved.error()};
            }
        }
    } else if (const auto* external = std::get_if<ExternalUrl>(&address)) {
        resolved = external->url;
    } else {
        resolved = std::get<CustomSchemeUrl>(address).url;
    }
    // Tested after the branches join, because an application path such as "data:text/html,x"
    // carries its own scheme and resolves to a data address too.
    if (resolved->scheme() == "data") {
        return Error{std::string(kDataUrlRefusal)};
    }
    return resolved;
}

std::string window_origin(const support::Url& start_address) {
    const auto host = start_address.host();
    if (start_address.scheme() == "data" || !host) {
        return "null";
    }
    std::string origin(start_address.scheme());
    origin += "://";
    origin += *host;
    // Without a port no colon is written.
    if (const auto port = start_address.port()) {
        origin += ':';
        origin += std::to_string(*port);
    }
    return origin;
}

} // namespace studio::context
