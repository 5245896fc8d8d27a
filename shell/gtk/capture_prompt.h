#pragma once

#include "shell/capture_decisions.h"

#include <memory>
#include <string>
#include <string_view>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

// Asks the person at the window whether a page may use the camera, the microphone or the
// screen, and remembers each answer per origin and device kind for the run. Other permission
// requests keep WebKit's default (refused).
//
// WebKitGTK 2.50 does not tell the UI process which origin a capture request comes from (the
// request object drops it). The prompt therefore names the origin of the document the main
// frame last committed: the engine reports the commit before that document can run a script,
// and the web view's address, which moves to a navigation's target as soon as it starts,
// would let the page being left ask in the name of the one being loaded. A frame of another
// origin can ask only when that document lets it (`allow="camera"` and the like), so its
// request is answered for the document that vouched for it.
class CapturePrompt {
  public:
    // With `stand_in_devices`, the engine offers stand-in devices where the machine has none.
    void attach(WebKitWebView* view, bool stand_in_devices);
    // The web view tells the prompt when its main frame commits a document.
    void document_committed(std::string_view address);

  private:
    static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                          gpointer self);

    // Empty until the first document commits, which the decisions never allow.
    std::string m_document_origin;
    // Shared with open dialogs, which may outlive the web view.
    std::shared_ptr<CaptureDecisions> m_decisions = std::make_shared<CaptureDecisions>();
};

} // namespace studio::shell::gtk
