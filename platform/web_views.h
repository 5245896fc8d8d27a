#pragma once

#include "platform/document.h"
#include "platform/geometry.h"
#include "platform/web_view_id.h"
#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio::platform {

// One web view by its labels: its own and that of the window that holds it, separate values.
struct WebViewReference {
    std::string window_label;
    std::string label;
    bool operator==(const WebViewReference&) const = default;
};

// The web views of the run as the bridge and the command families reach them. The shell owns
// the web views and this registry; a caller keeps only identities, never a web view, so
// anything that arrives after its web view is gone is dropped here, on purpose, in one place.
// Main thread only.
class WebViews {
  public:
    virtual ~WebViews() = default;

    // Runs `script` in `document` if its web view still shows that document. A script for a
    // web view that is gone, or for a document that a navigation replaced, is dropped: its
    // callback ids mean nothing in another document, and that document may not be the studio's.
    virtual void evaluate_in_document(const DocumentHandle& document, std::string_view script) = 0;

    // Runs `script` in whatever document the web view shows now; before its first document
    // commits, a bounded number of scripts wait for it. Dropped when the web view is gone.
    virtual void evaluate_in_web_view(WebViewId web_view, std::string_view script) = 0;

    // Every web view, in no defined order.
    virtual std::vector<WebViewReference> references() const = 0;

    // The web view's top-left corner relative to its window's content area, and its size; no
    // value when no web view has the label. Fails with the window system's reason when it
    // cannot answer.
    virtual Result<std::optional<Rectangle>> bounds(std::string_view label) const = 0;
};

} // namespace studio::platform
