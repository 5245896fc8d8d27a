#pragma once

#include "platform/web_views.h"
#include "shell/web_view.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace studio::shell {

// The shell's registry of live web views: hands out their identities and resolves the handles
// that requests, answers and events carry. A web view joins when it is created and leaves when
// it is destroyed; whatever is addressed to it afterwards is dropped here.
class WebViewRegistry final : public platform::WebViews {
  public:
    platform::WebViewId next_id();
    void add(WebView& view);
    // The web view is being destroyed: the document it shows goes with it.
    void remove(platform::WebViewId id);
    // The web view committed another document in place of `gone`.
    void document_gone(const platform::DocumentHandle& gone);
    WebView* find(platform::WebViewId id) const;

    bool evaluate_in_document(const platform::DocumentHandle& document,
                              std::string_view script) override;
    void on_document_gone(DocumentGone watcher) override;
    std::vector<platform::WebViewReference> references() const override;
    Result<std::optional<platform::Rectangle>> bounds(std::string_view label) const override;

  private:
    std::uint64_t m_last_id = 0;
    std::unordered_map<platform::WebViewId, WebView*> m_views;
    std::vector<DocumentGone> m_document_watchers;
};

} // namespace studio::shell
