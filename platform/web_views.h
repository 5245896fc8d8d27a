#pragma once

#include "platform/document.h"
#include "platform/geometry.h"
#include "platform/web_view_id.h"
#include "support/result.h"

#include <functional>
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
class WebViews {
  public:
    virtual ~WebViews() = default;

    // Runs `script` in `document` if its web view still shows that document, and says whether
    // it was handed over. A script for a web view that is gone, or for a document that a
    // navigation replaced, is dropped: its callback ids mean nothing in another document, and
    // that document may not be the studio's. Before a web view's first document commits, a
    // bounded number of scripts for it wait for that document.
    virtual bool evaluate_in_document(const DocumentHandle& document, std::string_view script) = 0;

    // Watches for documents that go: when a web view commits another document, the one it
    // showed goes; when a web view is destroyed, the one it shows goes. What the layers above
    // keep for a document (listeners, parked messages, menu handlers) is released here, so a
    // page that reloads or navigates away leaves nothing behind. The watcher is called for as
    // long as the registry lives.
    using DocumentGone = std::function<void(const DocumentHandle& gone)>;
    virtual void on_document_gone(DocumentGone watcher) = 0;

    // Every web view, in no defined order.
    virtual std::vector<WebViewReference> references() const = 0;

    // The web view's top-left corner relative to its window's content area, and its size; no
    // value when no web view has the label. Fails with the window system's reason when it
    // cannot answer.
    virtual Result<std::optional<Rectangle>> bounds(std::string_view label) const = 0;
};

} // namespace studio::platform
