#pragma once

#include "authority/command_authority.h"
#include "bridge/family_registry.h"
#include "bridge/page_scripts.h"
#include "bridge/request_handler.h"
#include "context/local_origin_rule.h"
#include "context/start_address.h"
#include "platform/desktop.h"
#include "shell/lifecycle.h"
#include "shell/web_view_extensions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace studio::shell {

// The page bridge of the run: the keys, the command families and the handling both transports
// share. It gives every web view the ipc scheme, the ipc message handler and the page scripts,
// and hands every run event to the families' event hooks. Answers reach pages through the
// desktop's web views, the shell's registry, never through a web view held here.
class PageBridge {
  public:
    // `families` in registration order: the order in which they are asked and their page
    // scripts placed. `keys.studio_origin` names the only documents given the invoke key. The
    // bridge hears `lifecycle`'s run events for as long as both live: it must outlive the run.
    PageBridge(Lifecycle& lifecycle, const authority::CommandAuthority& authority,
               const context::LocalOriginRule& origin_rule, platform::Desktop desktop,
               bridge::TransportKeys keys,
               std::vector<std::unique_ptr<bridge::CommandFamily>> families);

    WebViewExtensions extensions(const bridge::WebviewScriptSettings& settings);

    void handle_scheme_request(WebView& view, std::unique_ptr<SchemeRequest> request);
    void handle_message(WebView& view, const PostedMessage& message);

  private:
    // The web view's current document, with the token the request said it drew.
    bridge::RequestSource source_of(WebView& view, std::string token);

    platform::Desktop m_desktop;
    bridge::FamilyRegistry m_families;
    bridge::RequestHandler m_handler;
    std::string m_studio_origin;
    bridge::TransportScripts m_transport_scripts;
};

} // namespace studio::shell
