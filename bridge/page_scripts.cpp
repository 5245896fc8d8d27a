/*
 * Builds the ordered list of scripts for a webview by filling templates with settings, labels and
 * keys. The transport scripts are made first by transport_scripts and then passed to page_scripts,
 * which places them among the shared scripts, the core bundle and the families' own scripts. Both
 * transport variants go into every list, and the audience attached to each decides which documents
 * it is for.
 */
#include "bridge/page_scripts.h"

#include "authority/command_name.h"
#include "bridge/embedded_scripts.h"
#include "bridge/event_globals.h"
#include "bridge/script_template.h"

namespace studio::bridge {

namespace {

// The function scope keeps a body's top-level declarations off the page's global object. The
// newline before the closing brace matters: without it, a body ending in a line comment would
// swallow the call.
std::string immediately_invoked(std::string_view body) {
    return "(function () {\n" + std::string(body) + "\n})();\n";
}

std::string core_bundle(const WebviewScriptSettings& settings) {
    std::string body;
    // Freezing comes first in the bundle, ahead of the other pieces joined into the same function.
    if (settings.freeze_prototype == FreezePrototype::On) {
        body += scripts::freeze_prototype;
    }
    body += fill_template(scripts::pattern,
                          {.values = {{"pattern", nlohmann::json{{"pattern", "brownfield"}}}}});
    body += scripts::pattern_dispatcher;
    std::string_view protocol_scheme =
        settings.scheme_form == CustomSchemeForm::Https ? "https" : "http";
    body += fill_template(scripts::core,
                          {.values = {{"os_name", os_name}, {"protocol_scheme", protocol_scheme}}});
    body += fill_template(scripts::event_init,
                          {.values = {{"listeners_function_name", listeners_function_name},
                                      {"listeners_object_name", listeners_object_name}}});
    return immediately_invoked(body);
}

// The key is a parameter of its own so that one template serves both audiences. Nothing here reads
// keys.invoke_key, which keeps the run's secret out of the script built with the public key.
std::string transport_script(std::string_view invoke_key, const TransportKeys& keys) {
    return fill_template(
        scripts::transport,
        {.values = {{"invoke_key", invoke_key},
                    {"public_key", keys.public_key},
                    {"studio_origin", keys.studio_origin},
                    {"os_name", os_name},
                    {"fetch_channel_data_command", authority::channel_fetch_command}},
         .raw = {{"process_ipc_message_fn", std::string(scripts::process_ipc_message)}}});
}

} // namespace

TransportScripts transport_scripts(const TransportKeys& keys) {
    // Only the studio variant receives the run's key; swapping these two would hand it to other
    // documents.
    return TransportScripts{.studio = transport_script(keys.invoke_key, keys),
                            .other = transport_script(keys.public_key, keys)};
}

std::vector<PageScript> page_scripts(const TransportScripts& transport,
                                     const std::vector<std::string>& family_scripts,
                                     const WebviewScriptSettings& settings) {
    std::vector<PageScript> list;
    list.push_back({std::string(scripts::message_channel)});
    list.push_back({std::string(scripts::marker_root)});
    list.push_back({transport.studio, ScriptAudience::StudioDocuments});
    list.push_back({transport.other, ScriptAudience::OtherDocuments});
    list.push_back({fill_template(scripts::metadata,
                                  {.values = {{"window_label", settings.window_label},
                                              {"webview_label", settings.webview_label}}})});
    list.push_back({core_bundle(settings)});
    // Each family script gets its own function, so equal names in two families do not clash. The
    // caller's order is kept, and the core bundle stays ahead of them all.
    for (const std::string& script : family_scripts) {
        list.push_back({immediately_invoked(script)});
    }
    if (settings.zoom_hotkeys == ZoomHotkeys::On) {
        list.push_back({fill_template(scripts::zoom_keys, {.values = {{"os_name", os_name}}})});
    }
    return list;
}

} // namespace studio::bridge
