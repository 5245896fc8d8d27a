#pragma once

#include <map>
#include <memory>
#include <string>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

// Asks the user, once per origin and run, whether a page may use the camera or
// microphone. Other permission requests keep WebKit's default (refused).
class CapturePrompt {
  public:
    void attach(WebKitWebView* view);

  private:
    static gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                                          gpointer self);
    static void on_response(GtkDialog* dialog, gint response, gpointer data);

    // Shared with open dialogs, which may outlive the web view.
    std::shared_ptr<std::map<std::string, bool>> m_answers =
        std::make_shared<std::map<std::string, bool>>();
};

} // namespace studio::shell::gtk
