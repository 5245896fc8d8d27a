#pragma once

#include "platform/run_event.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace studio::shell {

// The platform-independent part of the run loop: which windows are open, who hears
// each run event and in what order, and when the program exits. The platform
// backend reports what happened; the answers tell it what to do next.
class Lifecycle {
  public:
    // A command family's hook; it sees every run event, in registration order.
    using EventHook = std::function<void(const platform::RunEvent&)>;
    // A window's own listener (window events for the page, the close-requested rule).
    using WindowListener =
        std::function<void(const platform::WindowEvent&, platform::PreventHandle&)>;
    // Released before exit (resource tables).
    using Cleanup = std::function<void()>;

    void add_event_hook(EventHook hook) { m_hooks.push_back(std::move(hook)); }
    void add_window_listener(const std::string& label, WindowListener listener);
    void add_exit_cleanup(Cleanup cleanup) { m_cleanups.push_back(std::move(cleanup)); }

    void window_opened(const std::string& label);
    bool has_window(const std::string& label) const { return m_windows.contains(label); }
    bool has_windows() const { return !m_windows.empty(); }

    void ready();
    enum class CloseDecision { Close, KeepOpen };
    CloseDecision close_requested(const std::string& label);
    // The window is gone: its listeners and the hooks hear it, and it leaves the open windows.
    // Nothing is heard of a window unknown here, nor of any once the program is exiting.
    void window_destroyed(const std::string& label);
    // An exit request (none: the last window is gone); returns the code unless a hook prevented
    // it.
    std::optional<int> exit_requested(std::optional<int> code);
    void window_event(const platform::WindowEvent& event);
    void menu_activated(const std::string& id);
    // The loop is ending (last window gone, or Quit): the exit event, then the clean-up. The
    // windows that still exist are forgotten: their end is no event.
    void exiting();

  private:
    void deliver(const platform::RunEvent& event);
    void notify_window(const platform::WindowEvent& event, platform::PreventHandle& prevent);

    // Open windows and their listeners, keyed by label.
    std::map<std::string, std::vector<WindowListener>> m_windows;
    std::vector<EventHook> m_hooks;
    std::vector<Cleanup> m_cleanups;
};

} // namespace studio::shell
