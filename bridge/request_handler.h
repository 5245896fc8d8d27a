#pragma once

#include "authority/command_authority.h"
#include "bridge/family_registry.h"
#include "bridge/invoke_request.h"
#include "bridge/page_call.h"
#include "bridge/responder.h"
#include "context/start_address.h"

#include <string>

namespace studio::bridge {

// The web view a request arrived in.
struct RequestSource {
    std::string window_label;
    std::string webview_label;
    EvaluateScript evaluate;
};

// The handling both transports share: the invoke key and the judgement of the request, then
// dispatch to its family. Every request ends with exactly one answer through its responder,
// except one with a wrong key, which ends with none.
class RequestHandler {
  public:
    // `app_commands` serves the program's own (non-"plugin:") commands; without it every such
    // command is not found.
    RequestHandler(const authority::CommandAuthority& authority,
                   const context::LocalOriginRule& origin_rule, std::string invoke_key,
                   FamilyRegistry& families, CommandFamily* app_commands = nullptr);

    void handle(InvokeRequest request, const RequestSource& source, Responder responder);

  private:
    const authority::CommandAuthority& m_authority;
    const context::LocalOriginRule& m_origin_rule;
    std::string m_invoke_key;
    FamilyRegistry& m_families;
    CommandFamily* m_app_commands;
};

} // namespace studio::bridge
