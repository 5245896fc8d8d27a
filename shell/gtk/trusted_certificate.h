#pragma once

#include "shell/gtk/gobject_ptr.h"
#include "support/result.h"

#include <string>
#include <string_view>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

// A certificate trusted for one host on top of the system's authorities (the test build's,
// for the local studio). WebKit keeps such an exception in its network process only, so a
// network process that WebKit starts again after the first one died has forgotten it; the
// exception is then handed over again when a load of that host fails on that very
// certificate.
class TrustedCertificate {
  public:
    // `pem` holds one certificate, trusted for `host` alone.
    static Result<TrustedCertificate> from_pem(const std::string& pem, std::string host);

    // Trusts the certificate for its host in `context`.
    void apply(WebKitWebContext* context) const;
    // Trusts the certificate again and answers true when `certificate` is this one and
    // `host` its host; anything else stays as untrusted as it was.
    bool apply_again_for(WebKitWebContext* context, GTlsCertificate* certificate,
                         std::string_view host) const;

  private:
    TrustedCertificate(GObjectPtr<GTlsCertificate> certificate, std::string host)
        : m_certificate(std::move(certificate)), m_host(std::move(host)) {}

    GObjectPtr<GTlsCertificate> m_certificate;
    std::string m_host;
};

} // namespace studio::shell::gtk
