#pragma once

#include "bridge/event_bus.h"
#include "platform/run_event.h"

#include <string>

namespace studio::shell {

// The shell's own window listener: turns what happens to windows and web views into the
// `shell://` events pages listen to, and keeps a window open while a page holds its close.
class PageEvents {
  public:
    explicit PageEvents(bridge::EventBus& events) : m_events(events) {}

    // Every window's listener. A close-requested event is prevented when some page listens to
    // it as the window itself (kind Window or WebviewWindow with its label); a listener of
    // every target hears it without holding the window.
    void window_event(const platform::WindowEvent& event, platform::PreventHandle& prevent);

    void window_created(const std::string& label);
    void web_view_created(const std::string& label);

  private:
    bridge::EventBus& m_events;
};

} // namespace studio::shell
