#include "shell/page_bridge.h"

#include "authority/invoke_key.h"
#include "bridge/channel_family.h"
#include "bridge/envelope.h"
#include "bridge/scheme_request.h"
#include "bridge/scheme_response.h"
#include "commands/path_family.h"
#include "shell/web_view.h"
#ifdef STUDIO_TEST_COMMANDS
#include "commands/test_commands.h"
#endif

namespace studio::shell {

namespace {

shell::SchemeResponse to_shell(const bridge::SchemeResponse& response) {
    return shell::SchemeResponse{response.status, response.headers,
                                 std::string(response.body.begin(), response.body.end())};
}

bridge::RequestSource source_of(WebView& view) {
    return bridge::RequestSource{view.window_label(), view.label(), [&view](std::string script) {
                                     view.evaluate_script(script);
                                 }};
}

} // namespace

Result<std::unique_ptr<PageBridge>> PageBridge::create(const authority::CommandAuthority& authority,
                                                       const context::LocalOriginRule& origin_rule,
                                                       commands::AppIdentity identity) {
    Result<std::string> key = authority::generate_invoke_key();
    if (!key) {
        return Error{key.error()};
    }
    return std::unique_ptr<PageBridge>(
        new PageBridge(authority, origin_rule, std::move(*key), std::move(identity)));
}

PageBridge::PageBridge(const authority::CommandAuthority& authority,
                       const context::LocalOriginRule& origin_rule, std::string invoke_key,
                       commands::AppIdentity identity)
    : m_parked(std::make_shared<bridge::ParkedMessages>()),
#ifdef STUDIO_TEST_COMMANDS
      m_app_commands(commands::make_test_commands(m_parked)),
#endif
      m_handler(authority, origin_rule, invoke_key, m_families, m_app_commands.get()),
      m_transport_script(bridge::transport_script(invoke_key)) {
    // Registration order: path, event, window, webview, app, resources, image, menu, then
    // the channel family. Only the families that exist are registered.
    m_families.add(commands::make_path_family());
    m_families.add(commands::make_app_family(std::move(identity)));
    m_families.add(bridge::make_channel_family(m_parked));
}

WebViewExtensions PageBridge::extensions(const bridge::WebviewScriptSettings& settings) const {
    WebViewExtensions extensions;
    auto* self = const_cast<PageBridge*>(this);
    extensions.schemes.push_back(
        {"ipc", [self](WebView& view, std::unique_ptr<SchemeRequest> request) {
             self->handle_scheme_request(view, std::move(request));
         }});
    extensions.message_handlers.push_back({"ipc", [self](WebView& view, std::string body) {
                                               self->handle_message(view, body);
                                           }});
    for (std::string& script : bridge::page_scripts(m_transport_script, settings)) {
        extensions.scripts.push_back({std::move(script), ScriptFrames::MainFrame});
    }
    return extensions;
}

void PageBridge::handle_scheme_request(WebView& view, std::unique_ptr<SchemeRequest> request) {
    switch (bridge::route_scheme_method(request->method())) {
    case bridge::SchemeRoute::Preflight:
        request->respond(to_shell(bridge::preflight_response()));
        return;
    case bridge::SchemeRoute::MethodNotAllowed:
        request->respond(to_shell(bridge::method_not_allowed_response()));
        return;
    case bridge::SchemeRoute::Invoke:
        break;
    }
    Result<support::Url> address = support::Url::parse(request->uri());
    bridge::SchemeRequest scheme{request->method(),
                                 address ? std::string(address->path()) : std::string(),
                                 request->headers(),
                                 {}};
    Result<std::string> body = request->body();
    if (!body) {
        request->respond(to_shell(bridge::scheme_failure(body.error())));
        return;
    }
    scheme.body.assign(body->begin(), body->end());
    Result<bridge::InvokeRequest> decoded = bridge::decode_scheme_request(scheme);
    if (!decoded) {
        request->respond(to_shell(bridge::scheme_failure(decoded.error())));
        return;
    }
    std::shared_ptr<SchemeRequest> pending(std::move(request));
    std::string cmd = decoded->cmd;
    m_handler.handle(std::move(*decoded), source_of(view),
                     bridge::Responder(std::move(cmd), [pending](bridge::InvokeResponse response) {
                         pending->respond(to_shell(bridge::scheme_response(response)));
                     }));
}

void PageBridge::handle_message(WebView& view, const std::string& message) {
    Result<bridge::InvokeRequest> decoded = bridge::parse_envelope(message, view.address());
    if (!decoded) {
        view.evaluate_script("console.error(" +
                             nlohmann::json(decoded.error())
                                 .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
                             ")");
        return;
    }
    std::uint32_t callback = decoded->callback;
    std::uint32_t error = decoded->error;
    std::string cmd = decoded->cmd;
    m_handler.handle(std::move(*decoded), source_of(view),
                     bridge::Responder(
                         std::move(cmd), [&view, callback, error](bridge::InvokeResponse response) {
                             view.evaluate_script(bridge::reply_script(callback, error, response));
                         }));
}

} // namespace studio::shell
