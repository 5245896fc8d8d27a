#pragma once

#include <string>

namespace studio::shell {

// A web view as the layers above see it. Main thread only.
class WebView {
  public:
    virtual ~WebView() = default;
    virtual const std::string& label() const = 0;
    virtual const std::string& window_label() const = 0;
    // Runs a script in the page without waiting for a result.
    virtual void evaluate_script(const std::string& script) = 0;
    virtual void reload() = 0;
    // The address of the page currently shown.
    virtual std::string address() const = 0;
};

} // namespace studio::shell
