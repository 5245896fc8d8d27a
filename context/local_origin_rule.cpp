#include "context/local_origin_rule.h"

#include "context/app_scheme.h"
#include "context/start_address.h"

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
