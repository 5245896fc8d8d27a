#pragma once

#include "context/page_origin.h"
#include "support/url.h"

#include <string>
#include <string_view>

namespace studio::context {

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
