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
};

// What the transport puts on every request. Only the studio's own documents may hold the
// invoke key, which carries the studio's rights; every other document gets the public key, whose
// requests are always judged as a remote page's, so that such pages still hear their refusals.
struct TransportKeys {
    std::string invoke_key;
    std::string public_key;
    // "scheme://host[:port]" of the studio's documents.
    std::string studio_origin;
};

// The transport scripts of the run: one for the studio's documents and one for every other
// document. Built once per run; the second never contains the invoke key.
struct TransportScripts {
    std::string studio;
    std::string other;
};

TransportScripts transport_scripts(const TransportKeys& keys);

// Which documents a page script is placed into. The engine decides by the document's address
// before any of the document's own code runs.
enum class ScriptAudience { EveryDocument, StudioDocuments, OtherDocuments };

struct PageScript {
    std::string source;
    ScriptAudience audience = ScriptAudience::EveryDocument;
};

// Every script a web view installs at document start in the main frame, in order: the message
// channel, marker and root, transport (one of two, by audience), metadata, core bundle, the
// families' scripts, the configured scripts and, when enabled, the zoom keys.
std::vector<PageScript> page_scripts(const TransportScripts& transport,
                                     const std::vector<std::string>& family_scripts,
                                     const WebviewScriptSettings& settings);

} // namespace studio::bridge
