/*
 * Answers desktop calls from plain public containers that a test fills beforehand and reads
 * afterwards. FakeDesktopParts owns the fakes and hands them out together as one
 * platform::Desktop, so code under test and the test look at the same state. Two sources say which
 * windows exist: FakeWindows goes by its state map, FakeMenus by its own list of labels, so a
 * window that both should know has to be added to both. The fakes defined here take no lock.
 */
#pragma once

#include "platform/default_menu.h"
#include "platform/desktop.h"
#include "platform/resource_tables.h"
#include "tests/platform/fake_web_views.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace studio::testing {

// Windows without a window system: states set by the test, a maximize that flips the flag.
class FakeWindows final : public platform::Windows {
  public:
    // Ordered by label, which makes labels() come out sorted; std::less<> lets find take a
    // string_view directly.
    std::map<std::string, platform::WindowState, std::less<>> states;

    std::vector<std::string> labels() const override {
        std::vector<std::string> labels;
        for (const auto& [label, state] : states) {
            labels.push_back(label);
        }
        return labels;
    }
    Result<std::optional<platform::WindowState>>
    state(std::string_view label, platform::WindowPlacement placement) const override {
        // An unknown label is a successful answer without a state, while set_maximized reports it
        // as an error.
        auto found = states.find(label);
        if (found == states.end()) {
            return std::optional<platform::WindowState>();
        }
        // A copy, so the fields cleared below stay in the state the test set.
        platform::WindowState state = found->second;
        // As the window system does: what was not asked for stays unknown.
        if (placement == platform::WindowPlacement::Omitted) {
            state.inner_position.reset();
            state.outer_position.reset();
            state.outer_size.reset();
        }
        return std::optional(state);
    }
    Status set_maximized(std::string_view label, bool maximized) override {
        auto found = states.find(label);
        if (found == states.end()) {
            return Error{"window not found"};
        }
        found->second.maximized = maximized;
        return success();
    }
};

// Displays set by the test; the first is the primary one and holds every window.
class FakeDisplays final : public platform::Displays {
  public:
    std::vector<platform::Monitor> displays;
    platform::CursorPosition cursor;
    // The window the last pointer question was about.
    mutable std::string pointer_window;

    Result<std::vector<platform::Monitor>> monitors() const override { return displays; }
    Result<std::optional<platform::Monitor>> primary() const override {
        // Having no displays is an empty answer, not an error.
        return displays.empty() ? std::optional<platform::Monitor>() : displays.front();
    }
    Result<std::optional<platform::Monitor>> of_window(std::string_view) const override {
        return primary();
    }
    Result<platform::CursorPosition> pointer(std::string_view label) const override {
        // Recorded from a const method, hence the mutable field; the cursor given back is the same
        // for any label.
        pointer_window = label;
        return cursor;
    }
};

// Menus without a window system: the installed menus, and the pop-ups still open, which the
// test closes by calling what they left waiting.
class FakeMenus final : public platform::Menus {
  public:
    struct Popup {
        std::string window;
        std::shared_ptr<platform::MenuNode> items;
        std::optional<platform::LogicalPoint> at;
        // Kept but not called by the fake. Calling it leaves the entry in popups, so a test that
        // counts open pop-ups erases it as well.
        std::function<void()> closed;
    };

    // Starts out filled, so the first set_app_menu gives back this menu and not null.
    std::shared_ptr<platform::Menu> app_menu =
        platform::build_default_menu({"app", "1.0.0", "App", {}, {}});
    std::map<std::string, std::shared_ptr<platform::Menu>, std::less<>> window_menus;
    std::shared_ptr<platform::MenuItem> windows_menu;
    std::shared_ptr<platform::MenuItem> help_menu;
    std::vector<Popup> popups;
    // Labels of the windows that exist.
    std::vector<std::string> windows{"main"};

    std::string application_name() const override { return "App"; }
    std::shared_ptr<platform::Menu> create_default() override {
        return platform::build_default_menu({"app", "1.0.0", "App", {}, {}});
    }
    std::shared_ptr<platform::Menu> set_app_menu(std::shared_ptr<platform::Menu> menu) override {
        return std::exchange(app_menu, std::move(menu));
    }
    std::optional<std::shared_ptr<platform::Menu>>
    set_window_menu(std::string_view label, std::shared_ptr<platform::Menu> menu) override {
        // nullopt means there is no such window; a window without an earlier menu gives an
        // optional that holds a null pointer.
        if (std::ranges::find(windows, label) == windows.end()) {
            return std::nullopt;
        }
        // The index makes a null entry on first use, and the exchange hands that null back as the
        // previous menu.
        return std::exchange(window_menus[std::string(label)], std::move(menu));
    }
    void set_windows_menu(std::shared_ptr<platform::MenuItem> submenu) override {
        windows_menu = std::move(submenu);
    }
    void set_help_menu(std::shared_ptr<platform::MenuItem> submenu) override {
        help_menu = std::move(submenu);
    }
    bool popup(std::string_view label, std::shared_ptr<platform::MenuNode> items,
               std::optional<platform::LogicalPoint> at, std::function<void()> closed) override {
        // On false nothing is stored, and closed is dropped without being called.
        if (std::ranges::find(windows, label) == windows.end()) {
            return false;
        }
        popups.push_back({std::string(label), std::move(items), at, std::move(closed)});
        return true;
    }
};

// A desktop of fakes.
struct FakeDesktopParts {
    FakeWebViews web_views;
    FakeWindows windows;
    FakeDisplays displays;
    platform::ResourceTables resources;
    FakeMenus menus;

    // FakeWebViews holds a mutex and cannot be copied, so the result refers to these members and
    // must not outlive them.
    platform::Desktop desktop() { return {web_views, windows, displays, resources, menus}; }
};

} // namespace studio::testing
