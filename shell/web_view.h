#pragma once

#include "platform/document.h"
#include "platform/geometry.h"
#include "platform/web_view_id.h"

#include <string>
#include <string_view>

namespace studio::shell {

// A web view as the layers above see it.
class WebView {
  public:
    virtual ~WebView() = default;
    // Never given to another web view during the run.
    virtual platform::WebViewId id() const = 0;
    virtual const std::string& label() const = 0;
    // The label of the window that holds the web view; a separate value from the web view's
    // own label, although the program's one window and web view are both "main".
    virtual const std::string& window_label() const = 0;
    // The document shown now: counts the main frame's commits; 0 before the first.
    virtual platform::DocumentNumber document() const = 0;
    // Runs a script in the document shown now without waiting for a result, and says whether it
    // was handed over; before the first document commits, a bounded number of scripts wait for
    // it and the rest are dropped.
    virtual bool evaluate_script(std::string_view script) = 0;
    // The address of the document shown now, as it committed: a load on its way to another
    // address does not change it until its document commits.
    virtual std::string address() const = 0;
    // Where the web view sits in its window's content area, and its size, in physical pixels.
    virtual platform::Rectangle bounds() const = 0;
};

} // namespace studio::shell
