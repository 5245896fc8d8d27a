#pragma once

#include "platform/desktop.h"

#include <map>
#include <string>
#include <vector>

namespace studio::testing {

// Windows without a window system: states set by the test, a maximize that flips the flag.
class FakeWindows final : public platform::Windows {
  public:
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
        auto found = states.find(label);
        if (found == states.end()) {
            return std::optional<platform::WindowState>();
        }
        platform::WindowState state = found->second;
        // As the window system does: what was not asked for stays unknown.
        if (placement == platform::WindowPlacement::Omitted) {
            state.inner_position = {};
            state.outer_position = {};
            state.outer_size = {};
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

    Result<std::vector<platform::Monitor>> monitors() const override { return displays; }
    Result<std::optional<platform::Monitor>> primary() const override {
        return displays.empty() ? std::optional<platform::Monitor>() : displays.front();
    }
    Result<std::optional<platform::Monitor>> of_window(std::string_view) const override {
        return primary();
    }
    Result<platform::CursorPosition> pointer() const override { return cursor; }
};

} // namespace studio::testing
