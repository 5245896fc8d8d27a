#pragma once

#include "shell/gtk/body_guard.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/trusted_certificate.h"
#include "shell/web_view_extensions.h"
#include "support/result.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

class GtkWebView;

struct WebContextSettings {
    // Folder name of the persistent website data store under the XDG data and cache homes.
    std::string data_store_name;
    // A PEM certificate trusted for `trusted_host` only; empty trusts nothing extra.
    std::string trusted_certificate_pem;
    std::string trusted_host;
    // Offer the engine's stand-in camera and microphone, for machines without either (test
    // builds, so that their end-to-end tests reach the capture prompt).
    bool stand_in_capture_devices = false;
};

// Where the persistent website data store keeps its files: the store's folder under the XDG
// data home.
std::filesystem::path website_data_folder(const WebContextSettings& settings);

// The one WebKit context that every web view shares: the persistent website data
// store, the sandbox, downloads and the custom schemes. Schemes are registered per
// context, so requests are routed here to the handler of the web view that made them.
class WebContext {
  public:
    static Result<std::unique_ptr<WebContext>> create(const WebContextSettings& settings);
    ~WebContext();

    WebKitWebContext* context() const { return m_context.get(); }
    BodyGuard& body_guard() { return m_body_guard; }
    bool stand_in_capture_devices() const { return m_stand_in_capture_devices; }

    // Registers the scheme with WebKit unless it already is; a scheme WebKit refuses
    // fails with the registration message.
    Status register_scheme(const std::string& scheme);
    // Hands the trusted certificate over again when `certificate` is the one trusted for
    // `host` (see TrustedCertificate); false for any other certificate or host.
    bool trust_again(GTlsCertificate* certificate, std::string_view host);
    void add_view(WebKitWebView* view, GtkWebView* owner) { m_views[view] = owner; }
    void remove_view(WebKitWebView* view) { m_views.erase(view); }

  private:
    WebContext(WebKitWebContext* context, BodyGuard guard, bool stand_in_capture_devices)
        : m_context(context), m_body_guard(std::move(guard)),
          m_stand_in_capture_devices(stand_in_capture_devices) {}
    static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
    static void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer self);
    static gboolean on_decide_destination(WebKitDownload* download, gchar* suggested,
                                          gpointer self);
    static void on_download_done(WebKitDownload* download, gpointer self);

    GObjectPtr<WebKitWebContext> m_context;
    BodyGuard m_body_guard;
    bool m_stand_in_capture_devices;
    std::optional<TrustedCertificate> m_trusted_certificate;
    std::set<std::string> m_schemes;
    std::map<WebKitWebView*, GtkWebView*> m_views;
    // Destinations chosen for downloads still running, so two downloads started
    // together never pick the same name.
    std::map<WebKitDownload*, std::string> m_reserved_downloads;
};

} // namespace studio::shell::gtk
