#pragma once

#include "authority/command_authority.h"
#include "bridge/family_registry.h"
#include "bridge/page_scripts.h"
#include "bridge/parked_messages.h"
#include "bridge/request_handler.h"
#include "commands/app_family.h"
#include "context/start_address.h"
#include "platform/web_views.h"
#include "shell/web_view_extensions.h"

#include <memory>
#include <string>
#include <string_view>

namespace studio::shell {

// The page bridge of the run: the keys, the command families and the handling both transports
// share. It gives every web view the ipc scheme, the ipc message handler and the page scripts.
// Answers reach pages through `web_views`, the shell's registry, never through a web view
// held here. Main thread only.
class PageBridge {
  public:
    // `studio_origin` is "scheme://host[:port]" of the studio's documents, the only ones that
    // receive the invoke key. Fails when the system cannot supply random bytes for the keys.
    static Result<std::unique_ptr<PageBridge>> create(const authority::CommandAuthority& authority,
                                                      const context::LocalOriginRule& origin_rule,
                                                      platform::WebViews& web_views,
                                                      std::string studio_origin,
                                                      commands::AppIdentity identity);

    WebViewExtensions extensions(const bridge::WebviewScriptSettings& settings);

    void handle_scheme_request(WebView& view, std::unique_ptr<SchemeRequest> request);
    void handle_message(WebView& view, std::string_view message);

  private:
    PageBridge(const authority::CommandAuthority& authority,
               const context::LocalOriginRule& origin_rule, platform::WebViews& web_views,
               bridge::TransportKeys keys, commands::AppIdentity identity);

    // The web view's current document, with the token the request said it drew.
    bridge::RequestSource source_of(WebView& view, std::string token);

    platform::WebViews& m_web_views;
    std::shared_ptr<bridge::ParkedMessages> m_parked;
    bridge::FamilyRegistry m_families;
    // The program's own commands: none, except a channel test command in test builds.
    std::unique_ptr<bridge::CommandFamily> m_app_commands;
    bridge::RequestHandler m_handler;
    std::string m_studio_origin;
    bridge::TransportScripts m_transport_scripts;
};

} // namespace studio::shell
