/*
 * Builds the scripts that deliver an event and record a listener by plain concatenation, so each
 * piece must already be valid where it is placed.
 */
#include "bridge/event_scripts.h"

#include "bridge/event_globals.h"

namespace studio::bridge {

std::string delivery_script(std::string_view event, std::string_view payload_json,
                            const std::vector<std::uint32_t>& ids) {
    // The name stands twice so that a page without the function does nothing. Event "tick" with
    // payload 5 for ids 3 and 7 ends in ({event:'tick',payload:5},[3,7]).
    const std::string function = "window." + std::string(listeners_function_name);
    std::string script = function + "&&" + function + "({event:'";
    script += event;
    script += "',payload:";
    script += payload_json;
    script += "},[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i != 0) {
            script += ',';
        }
        script += std::to_string(ids[i]);
    }
    script += "])";
    return script;
}

std::string registration_script(std::string_view token, std::string_view event, std::uint32_t id,
                                const EventTarget& target, std::uint32_t handler) {
    // Tokens are hex digits (valid_document_token), so they need no escaping.
    std::string script = "window.__SHELL_EVENT_PLUGIN_INTERNALS__.registerListener('";
    script += token;
    script += "','";
    script += event;
    script += "',";
    script += std::to_string(id);
    script += ',';
    // By default dump throws on invalid UTF-8, which a label could hold; replace writes U+FFFD
    // instead.
    script += to_json(target).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    script += ',';
    script += std::to_string(handler);
    script += ')';
    return script;
}

} // namespace studio::bridge
