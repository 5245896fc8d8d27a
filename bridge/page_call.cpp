#include "bridge/page_call.h"

namespace studio::bridge {

std::string script_value(std::string_view json_text) {
    if (json_text.size() <= json_parse_threshold ||
        !(json_text.starts_with('{') || json_text.starts_with('['))) {
        return std::string(json_text);
    }
    std::string literal = "JSON.parse('";
    literal.reserve(json_text.size() + 16);
    for (char c : json_text) {
        if (c == '\\' || c == '\'') {
            literal += '\\';
        }
        literal += c;
    }
    literal += "')";
    return literal;
}

std::string run_callback_script(std::uint32_t id, std::string_view value_script) {
    std::string script = "window.__SHELL_INTERNALS__.runCallbackPair([";
    script += std::to_string(id);
    script += ",";
    script += value_script;
    script += "])";
    return script;
}

std::string byte_array_script(const Bytes& bytes) {
    std::string out = "[";
    out.reserve(bytes.size() * 4 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        out += std::to_string(bytes[i]);
    }
    out += ']';
    return out;
}

std::string reply_script(std::uint32_t callback, std::uint32_t error,
                         const InvokeResponse& response) {
    if (const auto* json = std::get_if<JsonReply>(&response)) {
        return run_callback_script(callback, script_value(json->json_text));
    }
    if (const auto* bytes = std::get_if<BytesReply>(&response)) {
        return run_callback_script(callback, byte_array_script(bytes->bytes));
    }
    const auto& failure = std::get<ErrorReply>(response);
    return run_callback_script(
        error,
        script_value(failure.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

} // namespace studio::bridge
