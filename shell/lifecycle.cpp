/*
 * Passes each report from the platform backend on to run-wide hooks, to one window's listeners, or
 * to both. The map of open windows ties it together: a window has to be reported open before
 * listeners can be added to it or hear anything. Close requests reach the listeners before the
 * hooks, while other window events and the end of a window reach the hooks first.
 */
#include "shell/lifecycle.h"

namespace studio::shell {

void Lifecycle::add_window_listener(const std::string& label, WindowListener listener) {
    // A listener for a label that is not open is dropped without a sign, so window_opened has to
    // come first.
    if (auto window = m_windows.find(label); window != m_windows.end())
        window->second.push_back(std::move(listener));
}

void Lifecycle::window_opened(const std::string& label) {
    // A second report for a label that is already open changes nothing, so its listeners stay.
    m_windows.try_emplace(label);
}

void Lifecycle::ready() {
    deliver(platform::ReadyEvent{});
}

void Lifecycle::deliver(const platform::RunEvent& event) {
    for (auto& hook : m_hooks)
        hook(event);
}

void Lifecycle::notify_window(const platform::WindowEvent& event,
                              platform::PreventHandle& prevent) {
    auto window = m_windows.find(event.label);
    if (window == m_windows.end())
        return;
    // A listener may add listeners; iterate over a copy so that stays safe.
    auto listeners = window->second;
    for (auto& listener : listeners)
        listener(event, prevent);
}

Lifecycle::CloseDecision Lifecycle::close_requested(const std::string& label) {
    platform::WindowEvent event{label, platform::WindowEventKind::CloseRequested};
    platform::PreventHandle prevent;
    // The window's listeners come first here, so that a page listener can keep it open.
    notify_window(event, prevent);
    // The hooks hear of the request even when a listener has already prevented the close.
    deliver(event);
    return prevent.prevented() ? CloseDecision::KeepOpen : CloseDecision::Close;
}

void Lifecycle::window_destroyed(const std::string& label) {
    auto window = m_windows.find(label);
    if (window == m_windows.end())
        return;
    // The entry goes before anyone is told, so has_window is already false inside the callbacks,
    // and a listener that adds another for this label cannot change the list being walked.
    auto listeners = std::move(window->second);
    m_windows.erase(window);

    platform::WindowEvent event{label, platform::WindowEventKind::Destroyed};
    deliver(event);
    platform::PreventHandle ignored;
    for (auto& listener : listeners)
        listener(event, ignored);
}

std::optional<int> Lifecycle::exit_requested(std::optional<int> code) {
    platform::PreventHandle prevent;
    deliver(platform::ExitRequestedEvent{code, &prevent});
    if (prevent.prevented())
        return std::nullopt;
    // A request without a code, as when the last window is gone, ends the program with 0.
    return code.value_or(0);
}

void Lifecycle::window_event(const platform::WindowEvent& event) {
    deliver(event);
    platform::PreventHandle ignored;
    notify_window(event, ignored);
}

void Lifecycle::menu_activated(const std::string& id) {
    deliver(platform::MenuEvent{id});
}

void Lifecycle::exiting() {
    deliver(platform::ExitEvent{});
    m_windows.clear();
    // Moving the list out lets a cleanup register another without disturbing this loop, and a
    // second call does not run the same ones again.
    auto cleanups = std::move(m_cleanups);
    for (auto& cleanup : cleanups)
        cleanup();
}

} // namespace studio::shell
