#pragma once

#include "platform/document.h"

#include <unordered_map>

namespace studio::bridge {

// The line a request with a wrong key leaves on standard error, at most once per document: any
// frame can send such requests as fast as it likes, and the log must not fill with them. The
// line names neither key.
class WrongKeyReport {
  public:
    void report(const platform::DocumentHandle& document);

  private:
    // The newest document of each web view that has had its line; documents only count up.
    std::unordered_map<platform::WebViewId, platform::DocumentNumber> m_reported;
};

} // namespace studio::bridge
