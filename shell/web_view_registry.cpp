/*
 * Maps web view ids to borrowed pointers and tells watchers when a document goes away. A view is
 * added under its own id and must be removed while it is still alive, because the map owns nothing
 * and remove still calls the view. A document handle pairs a view id with a document number, and
 * both must match before a script runs. The map is unordered, so references come in no fixed
 * order.
 */
#include "shell/web_view_registry.h"

#include "platform/main_thread.h"

namespace studio::shell {

platform::WebViewId WebViewRegistry::next_id() {
    // The first id is 1, and a removed view's id does not come back, so a late handle finds
    // nothing rather than another view.
    return platform::WebViewId{++m_last_id};
}

void WebViewRegistry::add(WebView& view) {
    platform::expect_main_thread("WebViewRegistry::add");
    m_views.insert_or_assign(view.id(), &view);
}

void WebViewRegistry::remove(platform::WebViewId id) {
    platform::expect_main_thread("WebViewRegistry::remove");
    auto found = m_views.find(id);
    // An unknown id or a second removal ends here, so watchers do not hear of the same document
    // twice.
    if (found == m_views.end())
        return;
    // Read before the erase, which invalidates `found`. The erase in turn comes before the
    // watchers run, so a watcher looking up this id gets null.
    const platform::DocumentNumber shown = found->second->document();
    m_views.erase(found);
    if (shown != platform::DocumentNumber{0})
        document_gone({id, shown});
}

void WebViewRegistry::document_gone(const platform::DocumentHandle& gone) {
    platform::expect_main_thread("WebViewRegistry::document_gone");
    // Watchers run in registration order. One must not register another from inside this call:
    // push_back may reallocate the vector under the loop.
    for (const auto& watcher : m_document_watchers)
        watcher(gone);
}

void WebViewRegistry::on_document_gone(DocumentGone watcher) {
    platform::expect_main_thread("WebViewRegistry::on_document_gone");
    m_document_watchers.push_back(std::move(watcher));
}

WebView* WebViewRegistry::find(platform::WebViewId id) const {
    platform::expect_main_thread("WebViewRegistry::find");
    auto found = m_views.find(id);
    return found == m_views.end() ? nullptr : found->second;
}

bool WebViewRegistry::evaluate_in_document(const platform::DocumentHandle& document,
                                           std::string_view script) {
    WebView* view = find(document.web_view);
    // A handle for view 3, document 2 is refused once view 3 shows document 3, so an answer cannot
    // land in the page that followed.
    if (view == nullptr || view->document() != document.document) {
        return false;
    }
    return view->evaluate_script(script);
}

std::vector<platform::WebViewReference> WebViewRegistry::references() const {
    platform::expect_main_thread("WebViewRegistry::references");
    std::vector<platform::WebViewReference> references;
    for (const auto& [id, view] : m_views) {
        references.push_back({view->window_label(), view->label()});
    }
    return references;
}

Result<std::optional<platform::Rectangle>> WebViewRegistry::bounds(std::string_view label) const {
    platform::expect_main_thread("WebViewRegistry::bounds");
    for (const auto& [id, view] : m_views) {
        if (view->label() == label) {
            return std::optional(view->bounds());
        }
    }
    // An unknown label is a success without a rectangle, not an error.
    return std::optional<platform::Rectangle>();
}

} // namespace studio::shell
