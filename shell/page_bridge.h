#pragma once

#include "authority/command_authority.h"
#include "bridge/family_registry.h"
#include "bridge/page_scripts.h"
#include "bridge/parked_messages.h"
#include "bridge/request_handler.h"
#include "commands/app_family.h"
#include "context/start_address.h"
#include "shell/web_view_extensions.h"

#include <memory>
#include <string>

namespace studio::shell {

// The page bridge of the run: the invoke key, the command families and the handling both
// transports share. It gives every web view the ipc scheme, the ipc message handler and the
// page scripts.
class PageBridge {
  public:
    // Fails when the system cannot supply random bytes for the invoke key.
    static Result<std::unique_ptr<PageBridge>> create(const authority::CommandAuthority& authority,
                                                      const context::LocalOriginRule& origin_rule,
                                                      commands::AppIdentity identity);

    WebViewExtensions extensions(const bridge::WebviewScriptSettings& settings) const;

    void handle_scheme_request(WebView& view, std::unique_ptr<SchemeRequest> request);
    void handle_message(WebView& view, const std::string& message);

  private:
    PageBridge(const authority::CommandAuthority& authority,
               const context::LocalOriginRule& origin_rule, std::string invoke_key,
               commands::AppIdentity identity);

    std::shared_ptr<bridge::ParkedMessages> m_parked;
    bridge::FamilyRegistry m_families;
    // The program's own commands: none, except a channel test command in test builds.
    std::unique_ptr<bridge::CommandFamily> m_app_commands;
    bridge::RequestHandler m_handler;
    std::string m_transport_script;
};

} // namespace studio::shell
