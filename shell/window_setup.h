#pragma once

#include <optional>
#include <string>

namespace studio::shell {

// How the shell builds one window and its web view: the window record with its start
// address and window origin already resolved. Sizes and positions in logical pixels.
struct WindowSetup {
    std::string label;
    std::string title;
    double width = 800;
    double height = 600;
    std::optional<double> x, y;
    std::optional<double> min_width, min_height, max_width, max_height;
    bool center = false;
    bool resizable = true;
    bool closable = true;
    bool fullscreen = false;
    bool focus = true;
    bool focusable = true;
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool always_on_top = false;
    bool always_on_bottom = false;
    bool visible_on_all_workspaces = false;
    bool skip_taskbar = false;

    // The web view, labelled like its window.
    std::string start_address;
    std::string window_origin;
    std::optional<std::string> user_agent;
    bool javascript_disabled = false;
    bool incognito = false;
    bool drag_drop_enabled = true;
};

} // namespace studio::shell
