#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace studio::bridge {

// The host system's name as pages see it. Pages must see the same contract on every host, so
// this is the name of the system the studio was written for, not of the build host.
inline constexpr std::string_view os_name = "macos";

enum class FreezePrototype { Off, On };
// Which form of address custom schemes take on hosts that need a web scheme in front.
enum class CustomSchemeForm { Http, Https };
enum class ZoomHotkeys { Off, On };

// What the scripts of one web view depend on besides the run's transport script.
struct WebviewScriptSettings {
    std::string window_label;
    std::string webview_label;
    FreezePrototype freeze_prototype = FreezePrototype::Off;
    CustomSchemeForm scheme_form = CustomSchemeForm::Http;
    ZoomHotkeys zoom_hotkeys = ZoomHotkeys::Off;
    // The web view's own configured initialisation scripts, in order.
    std::vector<std::string> configured_scripts;
};

// The transport script with the run's invoke key in it; built once per run.
std::string transport_script(std::string_view invoke_key);

// Every script a web view installs at document start in the main frame, in order: the message
// channel, marker and root, transport, metadata, core bundle, the families' scripts, the
// configured scripts and, when enabled, the zoom keys.
std::vector<std::string> page_scripts(std::string_view transport_script,
                                      const WebviewScriptSettings& settings);

} // namespace studio::bridge
