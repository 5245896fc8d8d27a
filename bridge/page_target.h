#pragma once

#include "platform/document.h"
#include "platform/web_views.h"

#include <string>
#include <string_view>

namespace studio::bridge {

// The document a request came from, as the answers and channel messages of that request reach
// it: through the shell's registry, and only into a document whose scripts hold `token`.
// The registry drops a script whose web view is gone or whose document was replaced; the
// token closes the gap where a navigation commits while a script is on its way.
class PageTarget {
  public:
    // A target that reaches no document: what a call that no page made answers into.
    PageTarget() = default;
    PageTarget(platform::WebViews& web_views, platform::DocumentHandle document, std::string token)
        : m_web_views(&web_views), m_document(document), m_token(std::move(token)) {}

    const platform::DocumentHandle& document() const { return m_document; }
    // The token the document's scripts drew; every page call carries it.
    const std::string& token() const { return m_token; }

    // Whether the script was handed to the document (see WebViews::evaluate_in_document).
    bool evaluate(std::string_view script) const {
        return m_web_views != nullptr && m_web_views->evaluate_in_document(m_document, script);
    }

  private:
    platform::WebViews* m_web_views = nullptr;
    platform::DocumentHandle m_document;
    std::string m_token;
};

} // namespace studio::bridge
