#pragma once

#include "context/window_record.h"
#include "shell/gtk/capture_prompt.h"
#include "shell/gtk/extra_mouse_buttons.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/network_watch.h"
#include "shell/web_view.h"
#include "shell/web_view_extensions.h"
#include "shell/web_view_registry.h"
#include "shell/web_view_start.h"
#include "support/result.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

class WebContext;

// The WebKitGTK web view of one window, with every behaviour the studio relies on:
// user agent, navigation policy, refused new windows, silent script dialogs, side
// mouse buttons, capture prompts, recovery after the content or network process dies, and the
// program's own page when the network keeps an address out of reach.
class GtkWebView final : public WebView {
  public:
    // `extensions` come from the layers above (bridge schemes, message handlers,
    // page scripts); the app scheme handler is installed first.
    // The view joins `registry` for its lifetime.
    static Result<std::unique_ptr<GtkWebView>>
    create(WebContext& context, WebViewRegistry& registry, const context::WindowRecord& record,
           const WebViewStart& address, SchemeHandler app_scheme, WebViewExtensions extensions);
    ~GtkWebView() override;

    GtkWidget* widget() const { return GTK_WIDGET(m_view.get()); }
    WebKitWebView* view() const { return m_view.get(); }

    platform::WebViewId id() const override { return m_id; }
    const std::string& label() const override { return m_label; }
    const std::string& window_label() const override { return m_window_label; }
    platform::DocumentNumber document() const override { return m_document; }
    bool evaluate_script(std::string_view script) override;
    std::string address() const override;
    platform::Rectangle bounds() const override;

    // Routes a custom-scheme request of this view to its handler; false when none.
    bool handle_scheme_request(WebKitURISchemeRequest* request);
    // Follows the activation of the window that now holds the view.
    void attach_to_window(GtkWindow* window);
    // Loads the start address; called once the view is in its window.
    void load_start_address();
    // Calls `then` once the page has run every script handed to it so far, or after a while
    // when the page does not answer.
    void after_handed_scripts(std::function<void()> then);

  private:
    GtkWebView(WebContext& context, WebViewRegistry& registry, GObjectPtr<WebKitWebView> view,
               std::string label, std::string window_label, std::string start_address);
    void connect_signals();
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean on_load_failed(WebKitWebView* view, WebKitLoadEvent event, gchar* address,
                                   GError* error, gpointer self);
    static gboolean on_load_failed_with_tls_errors(WebKitWebView* view, gchar* address,
                                                   GTlsCertificate* certificate,
                                                   GTlsCertificateFlags errors, gpointer self);
    void show_offline_page(Unreachable why, const support::Url& address);
    void retry_unreachable();

    WebContext& m_context;
    WebViewRegistry& m_registry;
    GObjectPtr<WebKitWebView> m_view;
    platform::WebViewId m_id;
    std::string m_label;
    std::string m_window_label;
    std::string m_start_address;
    std::map<std::string, SchemeHandler> m_schemes;
    std::vector<MessageHandler> m_message_handlers;
    // The content manager's handlers that pass posted messages to `m_message_handlers`.
    std::vector<gulong> m_message_signals;
    platform::DocumentNumber m_document{0};
    // Scripts handed over before the first document commits run once it does. A load that
    // never commits must not let them pile up, so only the first few wait.
    static constexpr std::size_t max_waiting_scripts = 64;
    std::vector<std::string> m_waiting_scripts;
    ExtraMouseButtons m_mouse_buttons;
    CapturePrompt m_capture_prompt;
    // The address the offline page stands in for; empty unless that page is loading or shown.
    std::string m_unreachable_address;
    // The address of the document shown now, taken when it committed. The engine's own address
    // moves to a load's destination as soon as the load starts, while the document that judges
    // and answers requests is still the old one.
    std::string m_document_address;
    NetworkWatch m_network;
    // Whether a load refused on the trusted certificate has been started again since the last
    // document committed: once is enough for the engine to trust it again, so a second refusal
    // is a real one.
    bool m_retried_trusted_certificate = false;
    // That load, started again once the failed one has been wound up.
    guint m_trusted_certificate_retry = 0;
};

} // namespace studio::shell::gtk
