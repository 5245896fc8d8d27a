#include "shell/page_bridge.h"

#include "bridge/envelope.h"
#include "bridge/page_call.h"
#include "bridge/request_limits.h"
#include "bridge/scheme_request.h"
#include "bridge/scheme_response.h"
#include "platform/main_thread.h"
#include "shell/web_view.h"

namespace studio::shell {

namespace {

// Our transport writes the key first, so that the key of an envelope can be checked before
// the envelope is converted or parsed. Only the bridge's own scripts hold a key, so a message of
// any other shape comes from code that holds none, and is dropped unread.
constexpr std::string_view key_first_prefix = R"({"__SHELL_INVOKE_KEY__":")";
// Room for the prefix, a key and its closing quote; keys are 20 characters, and a longer one is
// no key of ours either.
constexpr std::size_t key_head_length = key_first_prefix.size() + 64;

std::optional<std::string_view> leading_key(std::string_view message) {
    if (!message.starts_with(key_first_prefix)) {
        return std::nullopt;
    }
    message.remove_prefix(key_first_prefix.size());
    const auto end = message.find('"');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return message.substr(0, end);
}

void log_to_console(WebView& view, std::string_view text) {
    view.evaluate_script("console.error(" +
                         nlohmann::json(std::string(text))
                             .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
                         ")");
}

} // namespace

PageBridge::PageBridge(Lifecycle& lifecycle, const authority::CommandAuthority& authority,
                       const context::LocalOriginRule& origin_rule, platform::Desktop desktop,
                       bridge::TransportKeys keys,
                       std::vector<std::unique_ptr<bridge::CommandFamily>> families)
    : m_desktop(desktop),
      m_handler(authority, origin_rule, keys.invoke_key, keys.public_key, m_families, desktop),
      m_studio_origin(keys.studio_origin), m_transport_scripts(bridge::transport_scripts(keys)) {
    for (auto& family : families) {
        m_families.add(std::move(family));
    }
    lifecycle.add_event_hook(
        [this](const platform::RunEvent& event) { m_families.deliver(event); });
}

WebViewExtensions PageBridge::extensions(const bridge::WebviewScriptSettings& settings) {
    WebViewExtensions extensions;
    extensions.schemes.push_back(
        {"ipc", [this](WebView& view, std::unique_ptr<SchemeRequest> request) {
             handle_scheme_request(view, std::move(request));
         }});
    extensions.message_handlers.push_back(
        {"ipc", [this](WebView& view, const PostedMessage& message) {
             handle_message(view, message);
         }});
    // The engine matches documents by scheme, host and path, so the transport checks the
    // origin once more for a document of the studio's host on another port.
    const std::vector<std::string> studio_documents{m_studio_origin + "/*"};
    for (bridge::PageScript& script :
         bridge::page_scripts(m_transport_scripts, m_families.page_scripts(), settings)) {
        UserScript user_script{std::move(script.source)};
        if (script.audience == bridge::ScriptAudience::StudioDocuments) {
            user_script.allowed = studio_documents;
        } else if (script.audience == bridge::ScriptAudience::OtherDocuments) {
            user_script.blocked = studio_documents;
        }
        extensions.scripts.push_back(std::move(user_script));
    }
    return extensions;
}

bridge::RequestSource PageBridge::source_of(WebView& view, std::string token) {
    return bridge::RequestSource{
        view.window_label(), view.label(),
        bridge::PageTarget(m_desktop.web_views,
                           platform::DocumentHandle{view.id(), view.document()}, std::move(token))};
}

void PageBridge::handle_scheme_request(WebView& view, std::unique_ptr<SchemeRequest> request) {
    platform::expect_main_thread("PageBridge::handle_scheme_request");
    switch (bridge::route_scheme_method(request->method())) {
    case bridge::SchemeRoute::Preflight:
        request->respond(bridge::preflight_response());
        return;
    case bridge::SchemeRoute::MethodNotAllowed:
        request->respond(bridge::method_not_allowed_response());
        return;
    case bridge::SchemeRoute::Invoke:
        break;
    }
    Result<support::Url> address = support::Url::parse(request->uri());
    Result<bridge::SchemeHead> head = bridge::decode_scheme_head(
        {request->method(), address ? std::string(address->path()) : std::string(),
         request->headers()});
    if (!head) {
        request->respond(bridge::scheme_failure(head.error()));
        return;
    }
    bridge::InvokeRequest& decoded = head->request;
    const bridge::RequestSource source = source_of(view, decoded.document_token);
    // Name, key and origin are judged before the body is touched: reading some bodies crashes
    // the engine, and no document outside the studio may make us read or parse anything.
    authority::Judgement judgement = m_handler.judge(decoded, source);
    if (bridge::RequestHandler::from_studio_document(judgement)) {
        Result<std::string> bytes = request->body(bridge::max_scheme_body_bytes);
        Result<bridge::Body> body =
            bytes ? bridge::decode_scheme_body(head->body_kind, *bytes) : Error{bytes.error()};
        if (!body) {
            request->respond(bridge::scheme_failure(body.error()));
            return;
        }
        decoded.body = std::move(*body);
    }
    std::shared_ptr<SchemeRequest> pending(std::move(request));
    std::string cmd = decoded.cmd;
    m_handler.answer(std::move(judgement), std::move(decoded), source,
                     bridge::Responder(std::move(cmd), [pending](bridge::InvokeResponse response) {
                         pending->respond(bridge::scheme_response(std::move(response)));
                     }));
}

void PageBridge::handle_message(WebView& view, const PostedMessage& message) {
    platform::expect_main_thread("PageBridge::handle_message");
    // Cheap checks first, on what the engine already handed over: the key at the start, then
    // the length. A message that fails them is never converted, parsed or echoed.
    const std::string head = message.head(key_head_length);
    const std::optional<std::string_view> key = leading_key(head);
    if (!key || !m_handler.check_key(*key, source_of(view, {}))) {
        return;
    }
    if (message.length() > bridge::max_envelope_bytes) {
        log_to_console(view, bridge::message_too_large);
        return;
    }
    const std::string text = message.text();
    if (text.size() > bridge::max_envelope_bytes) {
        log_to_console(view, bridge::message_too_large);
        return;
    }
    Result<bridge::InvokeRequest> decoded = bridge::parse_envelope(text, view.address());
    if (!decoded) {
        log_to_console(view, decoded.error());
        return;
    }
    const bridge::RequestSource source = source_of(view, decoded->document_token);
    std::uint32_t callback = decoded->callback;
    std::uint32_t error = decoded->error;
    std::string cmd = decoded->cmd;
    bridge::PageTarget page = source.page;
    m_handler.handle(
        std::move(*decoded), source,
        bridge::Responder(std::move(cmd), [page, callback, error](bridge::InvokeResponse response) {
            page.evaluate(bridge::reply_script(page.token(), callback, error, response));
        }));
}

} // namespace studio::shell
