#pragma once

#include <array>
#include <string_view>

namespace studio::bridge {

// The command families in the order the shell registers them; their page scripts are placed
// in the same order. The channel family comes last, after the shared state it uses exists.
inline constexpr std::string_view channel_family = "__SHELL_CHANNEL__";
inline constexpr std::array<std::string_view, 9> family_registration_order = {
    "path", "event", "window", "webview", "app", "resources", "image", "menu", channel_family};

} // namespace studio::bridge
