#pragma once

#include "platform/web_views.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace studio::testing {

// Web views without a display: records what would run in which document, and drops what the
// shell's registry would drop (a web view that is gone, a document that was replaced).
class FakeWebViews final : public platform::WebViews {
  public:
    struct Evaluated {
        platform::DocumentHandle document;
        std::string script;
    };
    // What the test says about one web view's place, by the web view's label.
    struct Placed {
        std::string window_label;
        platform::Rectangle bounds;
    };
    std::map<std::string, Placed, std::less<>> placed;

    // The web view now shows document `document`; 0 removes the web view. The document it
    // showed before goes, as the shell's registry reports it.
    void show(platform::WebViewId web_view, std::uint64_t document) {
        std::optional<platform::DocumentHandle> gone;
        if (auto shown = m_shown.find(web_view); shown != m_shown.end())
            gone = platform::DocumentHandle{web_view, shown->second};
        if (document == 0) {
            m_shown.erase(web_view);
        } else {
            m_shown[web_view] = platform::DocumentNumber{document};
        }
        if (gone && gone->document != platform::DocumentNumber{document})
            for (const auto& watcher : m_watchers)
                watcher(*gone);
    }

    bool evaluate_in_document(const platform::DocumentHandle& document,
                              std::string_view script) override {
        auto shown = m_shown.find(document.web_view);
        if (shown == m_shown.end() || shown->second != document.document)
            return false;
        m_evaluated.push_back({document, std::string(script)});
        return true;
    }

    void on_document_gone(DocumentGone watcher) override {
        m_watchers.push_back(std::move(watcher));
    }

    std::vector<platform::WebViewReference> references() const override {
        std::vector<platform::WebViewReference> references;
        for (const auto& [label, view] : placed) {
            references.push_back({view.window_label, label});
        }
        return references;
    }

    Result<std::optional<platform::Rectangle>> bounds(std::string_view label) const override {
        auto found = placed.find(label);
        return found == placed.end() ? std::optional<platform::Rectangle>() : found->second.bounds;
    }

    std::vector<std::string> scripts() const {
        std::vector<std::string> texts;
        for (const auto& evaluated : m_evaluated) {
            texts.push_back(evaluated.script);
        }
        return texts;
    }

  private:
    std::map<platform::WebViewId, platform::DocumentNumber> m_shown;
    std::vector<Evaluated> m_evaluated;
    std::vector<DocumentGone> m_watchers;
};

} // namespace studio::testing
