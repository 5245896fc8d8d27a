#include "shell/gtk/gtk_web_view.h"

#include "bridge/request_limits.h"
#include "shell/gtk/body_guard.h"
#include "shell/gtk/glib_ptr.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/main_loop.h"
#include "shell/gtk/owned_callback.h"
#include "shell/gtk/physical_pixels.h"
#include "shell/gtk/web_context.h"
#include "shell/gtk/window_page_style.h"
#include "support/url.h"

#include <libsoup/soup.h>
#include <memory>
#include <utility>

namespace studio::shell::gtk {

namespace {

class GtkSchemeRequest final : public SchemeRequest {
  public:
    GtkSchemeRequest(WebKitURISchemeRequest* request, BodyGuard& guard)
        : m_request(retain(request)), m_guard(guard) {}
    ~GtkSchemeRequest() override {
        // A handler that drops a request unanswered must not leave the page waiting.
        if (m_request) {
            const GErrorPtr error(
                g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CANCELLED, "request not answered"));
            webkit_uri_scheme_request_finish_error(m_request.get(), error.get());
        }
    }

    std::string uri() const override { return webkit_uri_scheme_request_get_uri(m_request.get()); }
    std::string method() const override {
        const gchar* method = webkit_uri_scheme_request_get_http_method(m_request.get());
        return method ? method : "GET";
    }
    HeaderList headers() const override {
        HeaderList list;
        if (auto* headers = webkit_uri_scheme_request_get_http_headers(m_request.get()))
            soup_message_headers_foreach(
                headers,
                [](const char* name, const char* value, gpointer out) {
                    // The guard's mark is for the shell alone.
                    if (g_ascii_strcasecmp(name, BodyGuard::mark_header.data()) != 0)
                        static_cast<HeaderList*>(out)->emplace_back(name, value);
                },
                &list);
        return list;
    }
    Result<std::string> body(std::size_t limit) override {
        // WebKit crashes in webkit_uri_scheme_request_get_http_body for bodies backed by a
        // Blob or FormData; only bodies that the web process marked as plain bytes are read.
        auto* headers = webkit_uri_scheme_request_get_http_headers(m_request.get());
        const char* mark =
            headers ? soup_message_headers_get_one(headers, BodyGuard::mark_header.data())
                    : nullptr;
        if (mark == nullptr || !m_guard.admit(mark))
            return Error{"request body cannot be read"};
        std::string body;
        GObjectPtr<GInputStream> stream(webkit_uri_scheme_request_get_http_body(m_request.get()));
        if (!stream)
            return body;
        char buffer[16384];
        gssize read = 0;
        while ((read = g_input_stream_read(stream.get(), buffer, sizeof(buffer), nullptr,
                                           nullptr)) > 0) {
            if (body.size() + static_cast<std::size_t>(read) > limit)
                return Error{std::string(bridge::body_too_large)};
            body.append(buffer, static_cast<std::size_t>(read));
        }
        if (read < 0)
            return Error{"request body cannot be read"};
        return body;
    }
    void respond(SchemeResponse response) override {
        if (!m_request)
            return;
        const auto size = static_cast<gint64>(response.body.size());
        // The engine reads the body from the answer's own buffer, which the bytes now own.
        auto body = std::make_unique<context::ResponseBody>(std::move(response.body));
        const std::string_view text = body->view();
        GBytes* bytes = g_bytes_new_with_free_func(text.data(), text.size(),
                                                   free_owned<context::ResponseBody>,
                                                   hand_over(std::move(body)));
        GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
        g_bytes_unref(bytes);
        GObjectPtr<WebKitURISchemeResponse> answer(
            webkit_uri_scheme_response_new(stream.get(), size));
        webkit_uri_scheme_response_set_status(answer.get(), response.status, nullptr);
        // The content type must travel in the header list: WebKit drops the separate
        // content-type field once headers are set.
        auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        for (const auto& [name, value] : response.headers)
            soup_message_headers_append(headers, name.c_str(), value.c_str());
        webkit_uri_scheme_response_set_http_headers(answer.get(), headers);
        webkit_uri_scheme_request_finish_with_response(m_request.get(), answer.get());
        m_request.reset();
    }

  private:
    GObjectPtr<WebKitURISchemeRequest> m_request;
    BodyGuard& m_guard;
};

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        return FALSE;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // The shell does not restrict where the page goes; it only refuses addresses
    // that are not URLs at all.
    if (!support::Url::parse(uri ? uri : "")) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

// Where the program's own offline page lives: a blank document of no origin.
constexpr const char* offline_page_address = "about:blank";

// No new windows: window.open gets null and links aimed at a new window do nothing.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;
}

// A click on an inactive window only activates it; the page does not get it. The
// window manager activates the window before it lets the click through, so a press
// that arrives right after the activation is the activating click.
constexpr gint64 activating_click_us = 150'000;
constexpr const char* activated_at_key = "shell-activated-at";

gboolean on_window_activated(GtkWidget* window, GdkEvent*, gpointer) {
    set_owned_data(window, activated_at_key, std::make_unique<gint64>(g_get_monotonic_time()));
    return FALSE;
}

gboolean on_first_mouse(GtkWidget* widget, GdkEventButton*, gpointer) {
    auto* toplevel = gtk_widget_get_toplevel(widget);
    if (!GTK_IS_WINDOW(toplevel))
        return FALSE;
    if (!gtk_window_is_active(GTK_WINDOW(toplevel)))
        return TRUE;
    auto* activated_at =
        static_cast<const gint64*>(g_object_get_data(G_OBJECT(toplevel), activated_at_key));
    return activated_at && g_get_monotonic_time() - *activated_at < activating_click_us;
}

// No dialogs: alert returns at once, confirm answers false, prompt null. A page's
// unsaved-changes guard gets no say either: with nobody to ask, leaving goes ahead, as it
// does in a web view that shows no dialogs at all.
gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
    if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return TRUE;
}

gboolean on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                   gpointer) {
    webkit_web_view_reload(view);
    return TRUE;
}

// A posted string as the engine handed it to this process, in a script context of this process:
// its length and its first characters are read there, so that a message the bridge turns away
// is never converted whole.
class JsStringMessage final : public PostedMessage {
  public:
    explicit JsStringMessage(JSCValue* value) : m_value(value) {}

    std::size_t length() const override {
        const GObjectPtr<JSCValue> length(jsc_value_object_get_property(m_value, "length"));
        const double units =
            length && jsc_value_is_number(length.get()) ? jsc_value_to_double(length.get()) : 0;
        return units > 0 ? static_cast<std::size_t>(units) : 0;
    }

    std::string head(std::size_t count) const override {
        // The string methods of this process's own script context: no page code runs there.
        const GObjectPtr<JSCValue> head(
            jsc_value_object_invoke_method(m_value, "slice", G_TYPE_DOUBLE, 0.0, G_TYPE_DOUBLE,
                                           static_cast<double>(count), G_TYPE_NONE));
        return head && jsc_value_is_string(head.get()) ? converted(head.get()) : std::string();
    }

    std::string text() const override { return converted(m_value); }

  private:
    static std::string converted(JSCValue* value) {
        const GCharPtr text(jsc_value_to_string(value));
        return text ? text.get() : "";
    }

    JSCValue* m_value;
};

void receive_script_message(GtkWebView& view, MessageHandler& handler,
                            WebKitJavascriptResult* result) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // The bridge speaks strings only; anything else is dropped without being turned to text,
    // which for a large object graph would be costly work that any frame could ask for.
    if (!jsc_value_is_string(value))
        return;
    handler.receive(view, JsStringMessage(value));
}

// A NULL-terminated list of the patterns, as the engine takes it; valid while `patterns` is.
std::vector<const gchar*> pattern_list(const std::vector<std::string>& patterns) {
    std::vector<const gchar*> list;
    for (const auto& pattern : patterns)
        list.push_back(pattern.c_str());
    list.push_back(nullptr);
    return list;
}

} // namespace

Result<std::unique_ptr<GtkWebView>>
GtkWebView::create(WebContext& context, WebViewRegistry& registry,
                   const context::WindowRecord& record, const WebViewStart& address,
                   SchemeHandler app_scheme, WebViewExtensions extensions) {
    const GObjectPtr<WebKitSettings> owned_settings(webkit_settings_new());
    auto* settings = owned_settings.get();
    webkit_settings_set_enable_javascript(settings, !record.javascript_disabled);
    webkit_settings_set_enable_tabs_to_links(settings, TRUE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
    // Pages may ask for the camera and microphone; the capture prompt decides.
    webkit_settings_set_enable_media_stream(settings, TRUE);
    if (record.user_agent)
        webkit_settings_set_user_agent(settings, record.user_agent->c_str());
    GObjectPtr<WebKitWebsitePolicies> policies(
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));
    GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());

    // The window owns the widget; this reference keeps the view until we are done with it.
    GObjectPtr<WebKitWebView> view(WEBKIT_WEB_VIEW(g_object_ref_sink(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.context(), "settings", settings,
                     "user-content-manager", content.get(), "website-policies", policies.get(),
                     "is-ephemeral", record.incognito ? TRUE : FALSE, nullptr))));
    if (const auto& colour = record.background_color) {
        const GdkRGBA rgba{colour->red / 255.0, colour->green / 255.0, colour->blue / 255.0,
                           colour->alpha / 255.0};
        webkit_web_view_set_background_color(view.get(), &rgba);
    }
    std::unique_ptr<GtkWebView> self(new GtkWebView(
        context, registry, std::move(view), record.label, record.label, address.start.href()));

    // Schemes first: the shell's own, then the ones of the layers above, skipping any
    // scheme that already has a handler.
    extensions.schemes.insert(extensions.schemes.begin(), std::move(app_scheme));
    for (auto& handler : extensions.schemes) {
        if (self->m_schemes.contains(handler.scheme))
            continue;
        if (auto registered = context.register_scheme(handler.scheme); !registered)
            return Error{registered.error()};
        self->m_schemes.emplace(handler.scheme, std::move(handler));
    }
    self->m_message_handlers = std::move(extensions.message_handlers);
    self->connect_signals();
    for (const auto& script : extensions.scripts) {
        const auto allowed = pattern_list(script.allowed);
        const auto blocked = pattern_list(script.blocked);
        auto* user_script =
            webkit_user_script_new(script.source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                   script.allowed.empty() ? nullptr : allowed.data(),
                                   script.blocked.empty() ? nullptr : blocked.data());
        webkit_user_content_manager_add_script(content.get(), user_script);
        webkit_user_script_unref(user_script);
    }
    if (!record.accept_first_mouse)
        g_signal_connect(self->view(), "button-press-event", G_CALLBACK(on_first_mouse), nullptr);
    if (!record.visible)
        gtk_widget_set_no_show_all(self->widget(), TRUE);
    return self;
}

GtkWebView::GtkWebView(WebContext& context, WebViewRegistry& registry,
                       GObjectPtr<WebKitWebView> view, std::string label, std::string window_label,
                       std::string start_address)
    : m_context(context), m_registry(registry), m_view(std::move(view)), m_id(registry.next_id()),
      m_label(std::move(label)), m_window_label(std::move(window_label)),
      m_start_address(std::move(start_address)), m_network([this] { retry_unreachable(); }) {
    m_context.add_view(m_view.get(), this);
    m_registry.add(*this);
}

GtkWebView::~GtkWebView() {
    if (m_trusted_certificate_retry != 0)
        g_source_remove(m_trusted_certificate_retry);
    m_registry.remove(m_id);
    m_context.remove_view(view());
    g_signal_handlers_disconnect_by_data(view(), this);
    g_signal_handlers_disconnect_by_data(view(), &m_mouse_buttons);
    g_signal_handlers_disconnect_by_data(view(), &m_capture_prompt);
    auto* content = webkit_web_view_get_user_content_manager(view());
    for (const gulong handler : m_message_signals)
        g_signal_handler_disconnect(content, handler);
    for (auto& handler : m_message_handlers)
        webkit_user_content_manager_unregister_script_message_handler(content,
                                                                      handler.name.c_str());
}

void GtkWebView::connect_signals() {
    g_signal_connect(view(), "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(view(), "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(view(), "load-failed", G_CALLBACK(on_load_failed), this);
    g_signal_connect(view(), "load-failed-with-tls-errors",
                     G_CALLBACK(on_load_failed_with_tls_errors), this);
    g_signal_connect(view(), "create", G_CALLBACK(on_create), this);
    g_signal_connect(view(), "script-dialog", G_CALLBACK(on_script_dialog), this);
    g_signal_connect(view(), "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    m_mouse_buttons.attach(view());
    m_capture_prompt.attach(view(), m_context.stand_in_capture_devices());

    auto* content = webkit_web_view_get_user_content_manager(view());
    for (auto& handler : m_message_handlers) {
        webkit_user_content_manager_register_script_message_handler(content, handler.name.c_str());
        const auto signal = "script-message-received::" + handler.name;
        m_message_signals.push_back(
            connect_signal<void(WebKitUserContentManager*, WebKitJavascriptResult*)>(
                content, signal.c_str(),
                [this, &handler](WebKitUserContentManager*, WebKitJavascriptResult* result) {
                    receive_script_message(*this, handler, result);
                }));
    }
}

void GtkWebView::attach_to_window(GtkWindow* window) {
    g_signal_connect(window, "focus-in-event", G_CALLBACK(on_window_activated), nullptr);
}

void GtkWebView::load_start_address() {
    webkit_web_view_load_uri(view(), m_start_address.c_str());
}

void GtkWebView::after_handed_scripts(std::function<void()> then) {
    // A page busy in a loop must not keep its window open for good.
    constexpr guint patience_ms = 1000;
    struct Barrier {
        std::function<void()> then;
        void pass() {
            if (then)
                std::exchange(then, nullptr)();
        }
    };
    auto barrier = std::make_shared<Barrier>(Barrier{std::move(then)});
    // The engine runs scripts in the order they were handed over, so this one finishes last.
    const auto finished = when_ready([barrier](GObject*, GAsyncResult*) { barrier->pass(); });
    webkit_web_view_evaluate_javascript(view(), "0", -1, nullptr, nullptr, nullptr,
                                        finished.callback, finished.data);
    post_after(patience_ms, [barrier] { barrier->pass(); });
}

bool GtkWebView::evaluate_script(std::string_view script) {
    if (m_document == platform::DocumentNumber{0}) {
        if (m_waiting_scripts.size() >= max_waiting_scripts)
            return false;
        m_waiting_scripts.emplace_back(script);
        return true;
    }
    webkit_web_view_evaluate_javascript(view(), script.data(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
    return true;
}

void GtkWebView::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<GtkWebView*>(data);
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        // The old document stays until the new one commits, and so do its answers.
        break;
    case WEBKIT_LOAD_COMMITTED: {
        const platform::DocumentNumber gone = self->m_document;
        self->m_document = platform::DocumentNumber{static_cast<std::uint64_t>(gone) + 1};
        if (gone != platform::DocumentNumber{0})
            self->m_registry.document_gone({self->m_id, gone});
        const gchar* committed = webkit_web_view_get_uri(self->view());
        self->m_document_address = committed ? committed : "";
        self->m_retried_trusted_certificate = false;
        const auto address = self->address();
        if (address != offline_page_address)
            self->m_unreachable_address.clear();
        self->m_capture_prompt.document_committed(address);
        auto waiting = std::move(self->m_waiting_scripts);
        self->m_waiting_scripts.clear();
        for (const auto& script : waiting)
            self->evaluate_script(script);
        break;
    }
    case WEBKIT_LOAD_FINISHED:
    case WEBKIT_LOAD_REDIRECTED:
        break;
    }
}

gboolean GtkWebView::on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* address, GError* error,
                                    gpointer data) {
    auto* self = static_cast<GtkWebView*>(data);
    auto url = support::Url::parse(address ? address : "");
    if (!url || (url->scheme() != "https" && url->scheme() != "http") || error == nullptr)
        return FALSE;
    const auto why = unreachable_reason(*error, self->m_network.state());
    if (!why)
        return FALSE;
    self->show_offline_page(*why, *url);
    return TRUE;
}

gboolean GtkWebView::on_load_failed_with_tls_errors(WebKitWebView*, gchar* address,
                                                    GTlsCertificate* certificate,
                                                    GTlsCertificateFlags, gpointer data) {
    auto* self = static_cast<GtkWebView*>(data);
    // A network process started again after the first one died no longer knows the trusted
    // certificate; the load goes ahead once the new one has been told.
    const auto url = support::Url::parse(address ? address : "");
    const auto host = url ? url->host() : std::nullopt;
    if (self->m_retried_trusted_certificate || !host ||
        !self->m_context.trust_again(certificate, *host))
        return FALSE;
    self->m_retried_trusted_certificate = true;
    // A load started from within this signal is dropped with the failed one.
    self->m_trusted_certificate_retry = post([self, again = std::string(address)] {
        self->m_trusted_certificate_retry = 0;
        webkit_web_view_load_uri(self->view(), again.c_str());
    });
    return TRUE;
}

void GtkWebView::show_offline_page(Unreachable why, const support::Url& address) {
    m_unreachable_address = address.href();
    const auto page = offline_page(why, address, window_page_style(GTK_WIDGET(view())));
    // A document of no site: no studio page script matches it, so it never holds the invoke
    // key, and the bridge turns its opaque origin away before judging anything. The engine's
    // own error page would instead carry the failed address, and with it the studio's scripts.
    webkit_web_view_load_html(view(), page.c_str(), offline_page_address);
}

void GtkWebView::retry_unreachable() {
    if (!m_unreachable_address.empty())
        webkit_web_view_load_uri(view(), m_unreachable_address.c_str());
}

std::string GtkWebView::address() const {
    return m_document_address;
}

platform::Rectangle GtkWebView::bounds() const {
    auto* widget = GTK_WIDGET(view());
    GtkAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    // The web view is its window's content area (see content_area.h), so it sits at its origin.
    return physical_rectangle({0, 0, allocation.width, allocation.height},
                              gtk_widget_get_scale_factor(widget));
}

bool GtkWebView::handle_scheme_request(WebKitURISchemeRequest* request) {
    auto handler = m_schemes.find(webkit_uri_scheme_request_get_scheme(request));
    if (handler == m_schemes.end())
        return false;
    handler->second.handle(*this,
                           std::make_unique<GtkSchemeRequest>(request, m_context.body_guard()));
    return true;
}

} // namespace studio::shell::gtk
