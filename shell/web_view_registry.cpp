#include "shell/web_view_registry.h"

#include "platform/main_thread.h"

namespace studio::shell {

platform::WebViewId WebViewRegistry::next_id() {
    return platform::WebViewId{++m_last_id};
}

void WebViewRegistry::add(WebView& view) {
    platform::expect_main_thread("WebViewRegistry::add");
    m_views.insert_or_assign(view.id(), &view);
}

void WebViewRegistry::remove(platform::WebViewId id) {
    platform::expect_main_thread("WebViewRegistry::remove");
    m_views.erase(id);
}

WebView* WebViewRegistry::find(platform::WebViewId id) const {
    platform::expect_main_thread("WebViewRegistry::find");
    auto found = m_views.find(id);
    return found == m_views.end() ? nullptr : found->second;
}

void WebViewRegistry::evaluate_in_document(const platform::DocumentHandle& document,
                                           std::string_view script) {
    WebView* view = find(document.web_view);
    if (view == nullptr || view->document() != document.document) {
        return;
    }
    view->evaluate_script(script);
}

void WebViewRegistry::evaluate_in_web_view(platform::WebViewId web_view, std::string_view script) {
    if (WebView* view = find(web_view)) {
        view->evaluate_script(script);
    }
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
    return std::optional<platform::Rectangle>();
}

} // namespace studio::shell
