#include "shell/lifecycle.h"

namespace studio::shell {

void Lifecycle::add_window_listener(const std::string& label, WindowListener listener) {
    if (auto window = m_windows.find(label); window != m_windows.end())
        window->second.push_back(std::move(listener));
}

void Lifecycle::window_opened(const std::string& label) {
    m_windows.try_emplace(label);
}

void Lifecycle::ready() {
    deliver(ReadyEvent{});
}

void Lifecycle::deliver(const RunEvent& event) {
    for (auto& hook : m_hooks)
        hook(event);
}

void Lifecycle::notify_window(const WindowEvent& event, PreventHandle& prevent) {
    auto window = m_windows.find(event.label);
    if (window == m_windows.end())
        return;
    // A listener may add listeners; iterate over a copy so that stays safe.
    auto listeners = window->second;
    for (auto& listener : listeners)
        listener(event, prevent);
}

Lifecycle::CloseDecision Lifecycle::close_requested(const std::string& label) {
    WindowEvent event{label, WindowEventKind::CloseRequested};
    PreventHandle prevent;
    // The window's listeners come first here, so that a page listener can keep it open.
    notify_window(event, prevent);
    deliver(event);
    return prevent.prevented() ? CloseDecision::KeepOpen : CloseDecision::Close;
}

std::optional<int> Lifecycle::window_destroyed(const std::string& label) {
    auto window = m_windows.find(label);
    if (window == m_windows.end())
        return std::nullopt;
    auto listeners = std::move(window->second);
    m_windows.erase(window);

    WindowEvent event{label, WindowEventKind::Destroyed};
    deliver(event);
    PreventHandle ignored;
    for (auto& listener : listeners)
        listener(event, ignored);

    if (!m_windows.empty())
        return std::nullopt;
    return exit_requested(std::nullopt);
}

std::optional<int> Lifecycle::exit_requested(std::optional<int> code) {
    PreventHandle prevent;
    deliver(ExitRequestedEvent{code, &prevent});
    if (prevent.prevented())
        return std::nullopt;
    return code.value_or(0);
}

void Lifecycle::window_event(const WindowEvent& event) {
    deliver(event);
    PreventHandle ignored;
    notify_window(event, ignored);
}

void Lifecycle::menu_activated(const std::string& id) {
    deliver(MenuEvent{id});
}

void Lifecycle::exiting() {
    deliver(ExitEvent{});
    auto cleanups = std::move(m_cleanups);
    for (auto& cleanup : cleanups)
        cleanup();
}

} // namespace studio::shell
