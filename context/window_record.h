#pragma once

#include "support/url.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace studio::context {

// A path inside the application's own pages, resolved against the frontend base.
struct AppPath {
    std::string path;
    bool operator==(const AppPath&) const = default;
};
// An http or https address, loaded as it is.
struct ExternalUrl {
    support::Url url;
    bool operator==(const ExternalUrl&) const = default;
};
// An absolute address in any other scheme, loaded as it is.
struct CustomSchemeUrl {
    support::Url url;
    bool operator==(const CustomSchemeUrl&) const = default;
};
// The `url` of a window record.
using WebviewAddress = std::variant<AppPath, ExternalUrl, CustomSchemeUrl>;

struct LogicalSize {
    double width = 0;
    double height = 0;
    bool operator==(const LogicalSize&) const = default;
};

struct LogicalPosition {
    double x = 0;
    double y = 0;
    bool operator==(const LogicalPosition&) const = default;
};

// Either a plain on/off, or on with a margin to keep from the screen's edges.
using PreventOverflow = std::variant<bool, LogicalSize>;

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    bool operator==(const Color&) const = default;
};

enum class Theme { Light, Dark };
enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class BackgroundThrottling { Disabled, Suspend, Throttle };
enum class ScrollBarStyle { Default, FluentOverlay };
enum class EffectState { FollowsWindowActiveState, Active, Inactive };

// Platform window effects (vibrancy, blur and the like), applied by the shell when the
// platform knows them.
struct WindowEffects {
    std::vector<std::string> effects;
    std::optional<EffectState> state;
    std::optional<double> radius;
    std::optional<Color> color;
    bool operator==(const WindowEffects&) const = default;
};

// The shell's title for a window definition without `title`.
inline constexpr std::string_view kDefaultWindowTitle = "Shell App";

// The definition of one window and its web view. Every member starts at the value a
// window definition gets when the key is missing.
struct WindowRecord {
    std::string label = "main";
    bool create = true;
    WebviewAddress url = AppPath{"index.html"};
    std::optional<std::string> user_agent;
    bool drag_drop_enabled = true;
    bool center = false;
    std::optional<double> x;
    std::optional<double> y;
    double width = 800;
    double height = 600;
    std::optional<double> min_width;
    std::optional<double> min_height;
    std::optional<double> max_width;
    std::optional<double> max_height;
    std::optional<PreventOverflow> prevent_overflow;
    bool resizable = true;
    bool maximizable = true;
    bool minimizable = true;
    bool closable = true;
    std::string title{kDefaultWindowTitle};
    bool fullscreen = false;
    bool focus = true;
    bool focusable = true;
    bool transparent = false;
    bool maximized = false;
    bool visible = true;
    bool decorations = true;
    bool always_on_bottom = false;
    bool always_on_top = false;
    bool visible_on_all_workspaces = false;
    bool content_protected = false;
    bool skip_taskbar = false;
    std::optional<std::string> window_classname;
    // Absent: follow the system.
    std::optional<Theme> theme;
    TitleBarStyle title_bar_style = TitleBarStyle::Visible;
    std::optional<LogicalPosition> traffic_light_position;
    bool hidden_title = false;
    bool accept_first_mouse = false;
    std::optional<std::string> tabbing_identifier;
    std::optional<std::string> additional_browser_args;
    bool shadow = true;
    std::optional<WindowEffects> window_effects;
    bool incognito = false;
    // Label of the parent window.
    std::optional<std::string> parent;
    std::optional<support::Url> proxy_url;
    bool zoom_hotkeys_enabled = false;
    bool browser_extensions_enabled = false;
    bool use_https_scheme = false;
    std::optional<bool> devtools;
    std::optional<Color> background_color;
    std::optional<BackgroundThrottling> background_throttling;
    bool javascript_disabled = false;
    bool allow_link_preview = true;
    bool disable_input_accessory_view = false;
    std::optional<std::filesystem::path> data_directory;
    std::optional<std::array<std::uint8_t, 16>> data_store_identifier;
    ScrollBarStyle scroll_bar_style = ScrollBarStyle::Default;
    std::optional<std::string> activity_name;
    std::optional<std::string> created_by_activity_name;
    std::optional<std::string> requested_by_scene_identifier;
    bool general_autofill_enabled = true;

    bool operator==(const WindowRecord&) const = default;
};

// The program's one window: every default, with the title "Tolvenique" and a desktop
// browser's user agent.
WindowRecord make_main_window_record();

} // namespace studio::context
