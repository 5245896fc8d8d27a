#include "context/start_address.h"

#include "context/app_scheme.h"

namespace studio::context {
namespace {

bool is_hierarchical(const support::Url& url) {
    return !url.has_opaque_path() && url.path().starts_with('/');
}

// "scheme://host[:port]/": every canonical address that starts with it has the scheme,
// host and port of `base`.
std::string local_prefix(const support::Url& base) {
    if (!is_hierarchical(base) || !base.host()) {
        return {};
    }
    std::string prefix = window_origin(base);
    prefix += '/';
    return prefix;
}

// The app scheme's base with nothing after it but a path, query or fragment.
bool is_app_scheme_base_text(std::string_view address) {
    if (!address.starts_with(kAppSchemeBase)) {
        return false;
    }
    const std::string_view rest = address.substr(kAppSchemeBase.size());
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

} // namespace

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
    if (const auto port = start_address.port()) {
        origin += ':';
        origin += std::to_string(*port);
    }
    return origin;
}

LocalOriginRule::LocalOriginRule(support::Url frontend_base)
    : m_frontend_base(std::move(frontend_base)), m_local_prefix(local_prefix(m_frontend_base)) {}

OriginKind LocalOriginRule::kind_of(std::string_view page_address) const {
    // Page addresses reach us serialised, so the common local cases match as text.
    if ((!m_local_prefix.empty() && page_address.starts_with(m_local_prefix)) ||
        is_app_scheme_base_text(page_address)) {
        return OriginKind::Local;
    }
    const auto url = support::Url::parse(page_address);
    return url ? kind_of(*url) : OriginKind::Remote;
}

OriginKind LocalOriginRule::kind_of(const support::Url& page_address) const {
    if (page_address.scheme() == kAppScheme && page_address.host() == "localhost") {
        return OriginKind::Local;
    }
    if (is_hierarchical(m_frontend_base) && page_address.scheme() == m_frontend_base.scheme() &&
        page_address.host() == m_frontend_base.host() &&
        page_address.port() == m_frontend_base.port()) {
        return OriginKind::Local;
    }
    // No plug-in registers an application-wide scheme, so nothing else is local.
    return OriginKind::Remote;
}

PageOrigin LocalOriginRule::classify(std::string_view page_address) const {
    if (kind_of(page_address) == OriginKind::Local) {
        return PageOrigin{OriginKind::Local, {}};
    }
    return PageOrigin{OriginKind::Remote, std::string(page_address)};
}

} // namespace studio::context
