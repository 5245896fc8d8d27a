#pragma once

#include "context/app_scheme.h"
#include "context/window_record.h"
#include "shell/posted_message.h"
#include "shell/web_view.h"
#include "support/result.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace studio::shell {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One complete answer: status, headers in order, body.
using SchemeResponse = context::SchemeResponse;

// One request to a custom scheme. Answer it exactly once, now or later.
class SchemeRequest {
  public:
    virtual ~SchemeRequest() = default;
    virtual std::string uri() const = 0;
    virtual std::string method() const = 0;
    virtual HeaderList headers() const = 0;
    // The request body; fails when it cannot be read safely (see gtk/body_guard.h) or is
    // longer than `limit` bytes, in which case no more than that is read.
    virtual Result<std::string> body(std::size_t limit) = 0;
    virtual void respond(SchemeResponse response) = 0;
};

// A handler for one scheme on one web view. The scheme is registered as secure and
// CORS-enabled, so an https page may fetch it.
struct SchemeHandler {
    std::string scheme;
    std::function<void(WebView& view, std::unique_ptr<SchemeRequest> request)> handle;
};

// A script placed into main-frame documents at their start. With `allowed` it goes only into
// documents whose address matches one of those patterns ("scheme://host/path", "*" as a
// wildcard); with `blocked`, never into those. The engine decides before the document's own code
// runs.
struct UserScript {
    std::string source;
    std::vector<std::string> allowed = {};
    std::vector<std::string> blocked = {};
};

// A named channel over which the page posts strings (window.webkit.messageHandlers); anything
// else a page posts is dropped unread.
struct MessageHandler {
    std::string name;
    std::function<void(WebView& view, const PostedMessage& message)> receive;
};

// What the layers above add to a web view when it is created, in this order: schemes,
// message handlers, then scripts. The shell installs its app scheme before these; a
// scheme already handled is skipped.
struct WebViewExtensions {
    std::vector<SchemeHandler> schemes;
    std::vector<MessageHandler> message_handlers;
    std::vector<UserScript> scripts;
};

// Called once per web view, before it is created, with its window's record and origin.
using WebViewExtensionProvider = std::function<WebViewExtensions(
    const context::WindowRecord& window, const std::string& window_origin)>;

} // namespace studio::shell
