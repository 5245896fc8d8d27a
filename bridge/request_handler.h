#pragma once

#include "authority/command_authority.h"
#include "authority/judgement.h"
#include "bridge/command_family.h"
#include "bridge/family_registry.h"
#include "bridge/invoke_request.h"
#include "bridge/page_target.h"
#include "bridge/parked_messages.h"
#include "bridge/responder.h"
#include "bridge/wrong_key_report.h"
#include "context/local_origin_rule.h"
#include "context/start_address.h"

#include <memory>
#include <string>

namespace studio::bridge {

// The handling both transports share: the keys and the judgement of the request, then
// dispatch to its family, or the fetch of a parked channel message, which the handler serves
// itself. Every request ends with exactly one answer through its responder, except one with a
// wrong key, which ends with none.
class RequestHandler {
  public:
    // Families are handed `desktop` with every call. The parked channel messages of a document
    // are dropped when the desktop's web views report it gone.
    RequestHandler(const authority::CommandAuthority& authority,
                   const context::LocalOriginRule& origin_rule, std::string invoke_key,
                   std::string public_key, FamilyRegistry& families, platform::Desktop desktop);

    // Judges what a request's name, key and origin say; reads nothing else. A wrong key is
    // reported here, once per document.
    authority::Judgement judge(const InvokeRequest& request, const RequestSource& source);

    // Whether `presented` is a key the run gave out, for a transport that can read the key
    // before it decodes the rest; a wrong key is reported as judge() reports it.
    bool check_key(std::string_view presented, const RequestSource& source);

    // Whether judge() found the request dispatched and from one of the studio's own documents:
    // the invoke key and the studio's origin. Only such a request may have its body read.
    static bool from_studio_document(const authority::Judgement& judgement);

    // Answers a judged request: nothing for a wrong key, the refusal, or the family's answer.
    void answer(authority::Judgement judgement, InvokeRequest request, const RequestSource& source,
                Responder responder);

    // judge() then answer(), for a request whose body is already decoded.
    void handle(InvokeRequest request, const RequestSource& source, Responder responder);

  private:
    authority::InvokeKeys keys() const { return {m_invoke_key, m_public_key}; }

    const authority::CommandAuthority& m_authority;
    const context::LocalOriginRule& m_origin_rule;
    std::string m_invoke_key;
    std::string m_public_key;
    FamilyRegistry& m_families;
    platform::Desktop m_desktop;
    WrongKeyReport m_wrong_keys;
    std::shared_ptr<ParkedMessages> m_parked = std::make_shared<ParkedMessages>();
};

} // namespace studio::bridge
