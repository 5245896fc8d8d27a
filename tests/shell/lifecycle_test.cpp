/*
 * Drives a Lifecycle by hand, without real windows or a run loop, and checks what it decides and
 * whom it tells in which order. Labels enter with window_opened and leave with window_destroyed.
 * Event hooks hear run events, window listeners are added for one label, and either can stop
 * something through a PreventHandle: a listener a close, a hook an exit. Recorder writes both
 * kinds of call into one list, so their relative order is compared too.
 */
#include "shell/lifecycle.h"

#include <gtest/gtest.h>

namespace studio::shell {
namespace {

// Records every event the hooks and the window listeners see, in order.
struct Recorder {
    std::vector<std::string> seen;

    static std::string name(const platform::RunEvent& event) {
        if (std::holds_alternative<platform::ReadyEvent>(event))
            return "ready";
        if (auto* window = std::get_if<platform::WindowEvent>(&event))
            return window->kind == platform::WindowEventKind::CloseRequested ? "close-requested"
                   : window->kind == platform::WindowEventKind::Destroyed    ? "destroyed"
                                                                             : "window";
        if (auto* menu = std::get_if<platform::MenuEvent>(&event))
            return "menu " + menu->id;
        if (std::holds_alternative<platform::ExitRequestedEvent>(event))
            return "exit-requested";
        return "exit";
    }

    // Both callbacks keep a pointer to this recorder, so it must stay in place while the lifecycle
    // can still deliver events.
    void attach(Lifecycle& lifecycle, const std::string& label) {
        lifecycle.add_event_hook(
            [this](const platform::RunEvent& event) { seen.push_back(name(event)); });
        lifecycle.add_window_listener(
            label, [this](const platform::WindowEvent& event, platform::PreventHandle&) {
                seen.push_back("listener " + name(event));
            });
    }
};

TEST(Lifecycle, ClosingTheLastWindowExitsWithZeroAfterTheCloseSequence) {
    Lifecycle lifecycle;
    lifecycle.window_opened("main");
    Recorder recorder;
    recorder.attach(lifecycle, "main");

    EXPECT_EQ(lifecycle.close_requested("main"), Lifecycle::CloseDecision::Close);
    lifecycle.window_destroyed("main");
    EXPECT_FALSE(lifecycle.has_windows());
    EXPECT_EQ(lifecycle.exit_requested(std::nullopt), 0);
    lifecycle.exiting();
    // The order differs between the two window events: the listener hears the close request before
    // the hook, but the hook hears the destruction before the listener.
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"listener close-requested", "close-requested", "destroyed",
                                        "listener destroyed", "exit-requested", "exit"}));
    EXPECT_FALSE(lifecycle.has_window("main"));
}

TEST(Lifecycle, AListenerThatPreventsTheCloseKeepsTheWindow) {
    Lifecycle lifecycle;
    lifecycle.window_opened("main");
    lifecycle.add_window_listener(
        "main", [](const platform::WindowEvent& event, platform::PreventHandle& prevent) {
            if (event.kind == platform::WindowEventKind::CloseRequested)
                prevent.prevent();
        });
    EXPECT_EQ(lifecycle.close_requested("main"), Lifecycle::CloseDecision::KeepOpen);
    EXPECT_TRUE(lifecycle.has_window("main"));
}

TEST(Lifecycle, WindowsStayOpenUntilTheLastIsDestroyedAndAnExitCanBePrevented) {
    Lifecycle lifecycle;
    lifecycle.window_opened("main");
    lifecycle.window_opened("other");
    lifecycle.window_destroyed("other");
    // A label that was never opened is ignored, so "main" still counts as open.
    lifecycle.window_destroyed("unknown");
    EXPECT_TRUE(lifecycle.has_windows());

    // Captured by reference, so the same hook first blocks the exit and later lets it pass.
    bool keep_running = true;
    lifecycle.add_event_hook([&](const platform::RunEvent& event) {
        if (auto* exit = std::get_if<platform::ExitRequestedEvent>(&event); exit && keep_running)
            exit->prevent->prevent();
    });
    lifecycle.window_destroyed("main");
    EXPECT_FALSE(lifecycle.has_windows());
    // An empty result means that the exit was prevented. It differs from 0, the code returned when
    // no code was given and nobody objects.
    EXPECT_EQ(lifecycle.exit_requested(std::nullopt), std::nullopt);
    keep_running = false;
    EXPECT_EQ(lifecycle.exit_requested(3), 3);
}

TEST(Lifecycle, QuittingDeliversOnlyTheExitEventThenTheCleanUp) {
    Lifecycle lifecycle;
    lifecycle.window_opened("main");
    Recorder recorder;
    recorder.attach(lifecycle, "main");
    lifecycle.add_exit_cleanup([&] { recorder.seen.push_back("cleanup"); });
    lifecycle.exiting();
    // The windows that go with the process are no event.
    lifecycle.window_destroyed("main");
    // Neither the hook nor the listener hears of the destruction once exiting has run, yet the
    // label is still removed.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"exit", "cleanup"}));
    EXPECT_FALSE(lifecycle.has_window("main"));
}

TEST(Lifecycle, OtherWindowEventsReachHooksBeforeListenersAndMenusReachHooks) {
    Lifecycle lifecycle;
    lifecycle.window_opened("main");
    Recorder recorder;
    recorder.attach(lifecycle, "main");
    // Recorded as plain "window", because name tells only close requests and destructions apart.
    lifecycle.window_event({"main", platform::WindowEventKind::Resized});
    lifecycle.menu_activated("7");
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"window", "listener window", "menu 7"}));
}

} // namespace
} // namespace studio::shell
