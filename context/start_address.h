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

// Decides whether a page address belongs to the application. Built once per run; the
// decision runs on every bridge request, so a canonical local address is recognised from
// its text alone without parsing or allocating.
class LocalOriginRule {
  public:
    explicit LocalOriginRule(support::Url frontend_base);

    OriginKind kind_of(std::string_view page_address) const;
    OriginKind kind_of(const support::Url& page_address) const;

    // A remote origin keeps the page's address; a local one carries none.
    PageOrigin classify(std::string_view page_address) const;

  private:
    support::Url m_frontend_base;
    // "scheme://host[:port]/" of the frontend base when it is hierarchical, else empty.
    std::string m_local_prefix;
};

} // namespace studio::context
