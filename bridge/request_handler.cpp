/*
 * Takes a request through judgement and then answer. judge() weighs the command name, key, caller
 * address and view labels, and answer() drops, refuses or dispatches by the outcome. handle() runs
 * both in a row; a transport that decodes the body late calls judge() first, asks
 * from_studio_document() whether the body may be read, and then calls answer(). The keys, the
 * wrong-key report and the parked messages are shared by all requests of the handler.
 */
#include "bridge/request_handler.h"

#include "authority/command_name.h"
#include "authority/refusal.h"
#include "bridge/channel_fetch.h"

namespace studio::bridge {

RequestHandler::RequestHandler(const authority::CommandAuthority& authority,
                               const context::LocalOriginRule& origin_rule, std::string invoke_key,
                               std::string public_key, FamilyRegistry& families,
                               platform::Desktop desktop)
    : m_authority(authority), m_origin_rule(origin_rule), m_invoke_key(std::move(invoke_key)),
      m_public_key(std::move(public_key)), m_families(families), m_desktop(desktop) {
    // The callback holds its own share of the parked messages instead of `this`, so it stays valid
    // even if it runs after the handler is destroyed.
    m_desktop.web_views.on_document_gone(
        [parked = m_parked](const platform::DocumentHandle& gone) { parked->release(gone); });
}

authority::Judgement RequestHandler::judge(const InvokeRequest& request,
                                           const RequestSource& source) {
    authority::Judgement judgement = authority::judge(
        m_authority,
        authority::CommandRequest{.command = request.cmd,
                                  .invoke_key = request.invoke_key,
                                  .origin = m_origin_rule.classify(request.caller_address),
                                  .window_label = source.window_label,
                                  .webview_label = source.webview_label},
        keys());
    // This only reports the wrong key; the request itself ends when answer() drops its responder.
    if (std::holds_alternative<authority::Dropped>(judgement)) {
        m_wrong_keys.report(source.page.document());
    }
    return judgement;
}

bool RequestHandler::check_key(std::string_view presented, const RequestSource& source) {
    if (authority::key_holder(presented, keys()) == authority::KeyHolder::Nobody) {
        m_wrong_keys.report(source.page.document());
        return false;
    }
    return true;
}

bool RequestHandler::from_studio_document(const authority::Judgement& judgement) {
    // A refused or dropped judgement gives a null pointer here and so counts as not from the
    // studio, whatever its origin.
    const auto* dispatch = std::get_if<authority::Dispatch>(&judgement);
    return dispatch != nullptr && dispatch->origin == context::OriginKind::Local;
}

void RequestHandler::answer(authority::Judgement judgement, InvokeRequest request,
                            const RequestSource& source, Responder responder) {
    if (std::holds_alternative<authority::Dropped>(judgement)) {
        responder.drop();
        return;
    }
    if (const auto* refused = std::get_if<authority::Refused>(&judgement)) {
        responder.respond(error_reply(refused->message));
        return;
    }
    // This test comes after the refusal, so a fetch is judged like any other command. It must also
    // come before the request is moved into the invocation below.
    if (request.cmd == authority::channel_fetch_command) {
        responder.respond(fetch_parked_message(*m_parked, request.headers, source.page));
        return;
    }
    auto& dispatch = std::get<authority::Dispatch>(judgement);
    // Only the command name is moved out of the dispatch; its kind and family are still read
    // below.
    Invocation invocation{.command = std::move(dispatch.command),
                          .request = std::move(request),
                          .source = source,
                          .desktop = m_desktop,
                          .parked = m_parked};
    if (dispatch.kind == authority::CommandKind::Plugin) {
        m_families.dispatch(dispatch.family, std::move(invocation), std::move(responder));
    } else {
        m_families.dispatch_program_command(std::move(invocation), std::move(responder));
    }
}

void RequestHandler::handle(InvokeRequest request, const RequestSource& source,
                            Responder responder) {
    // Judging has to be a statement of its own: the next line moves the request away.
    authority::Judgement judgement = judge(request, source);
    answer(std::move(judgement), std::move(request), source, std::move(responder));
}

} // namespace studio::bridge
