/*
 * Reads a PEM certificate and has a WebKit context accept it for one host, and can repeat that
 * after a failed load once certificate and host both match.
 */
#include "shell/gtk/trusted_certificate.h"

#include "shell/gtk/glib_ptr.h"

namespace studio::shell::gtk {

Result<TrustedCertificate> TrustedCertificate::from_pem(const std::string& pem, std::string host) {
    GErrorPtr error;
    // The length -1 means the text runs to its terminating NUL. A null result comes with `error`
    // set.
    GObjectPtr<GTlsCertificate> certificate(
        g_tls_certificate_new_from_pem(pem.c_str(), -1, out(error)));
    if (!certificate)
        return Error{std::string("invalid test certificate: ") + error->message};
    return TrustedCertificate(std::move(certificate), std::move(host));
}

void TrustedCertificate::apply(WebKitWebContext* context) const {
    webkit_web_context_allow_tls_certificate_for_host(context, m_certificate.get(), m_host.c_str());
}

bool TrustedCertificate::apply_again_for(WebKitWebContext* context, GTlsCertificate* certificate,
                                         std::string_view host) const {
    // Host names are compared as exact text, so "LOCALHOST" does not match "localhost".
    if (certificate == nullptr || host != m_host ||
        !g_tls_certificate_is_same(certificate, m_certificate.get()))
        return false;
    apply(context);
    return true;
}

} // namespace studio::shell::gtk
