#pragma once

#include "platform/web_views.h"

#include <map>
#include <mutex>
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

    // The web view now shows document `document`; 0 removes the web view.
    void show(platform::WebViewId web_view, std::uint64_t document) {
        std::lock_guard lock(m_mutex);
        if (document == 0) {
            m_shown.erase(web_view);
        } else {
            m_shown[web_view] = platform::DocumentNumber{document};
        }
    }

    void evaluate_in_document(const platform::DocumentHandle& document,
                              std::string_view script) override {
        std::lock_guard lock(m_mutex);
        auto shown = m_shown.find(document.web_view);
        if (shown != m_shown.end() && shown->second == document.document) {
            m_evaluated.push_back({document, std::string(script)});
        }
    }

    void evaluate_in_web_view(platform::WebViewId web_view, std::string_view script) override {
        std::lock_guard lock(m_mutex);
        auto shown = m_shown.find(web_view);
        if (shown != m_shown.end()) {
            m_evaluated.push_back({{web_view, shown->second}, std::string(script)});
        }
    }

    std::vector<std::string> scripts() const {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> texts;
        for (const auto& evaluated : m_evaluated) {
            texts.push_back(evaluated.script);
        }
        return texts;
    }

  private:
    mutable std::mutex m_mutex;
    std::map<platform::WebViewId, platform::DocumentNumber> m_shown;
    std::vector<Evaluated> m_evaluated;
};

} // namespace studio::testing
