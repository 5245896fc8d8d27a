#include "bridge/page_call.h"

#include "support/base64.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace studio::bridge {

namespace {

constexpr std::string_view internals = "window.__SHELL_INTERNALS__.";
constexpr std::size_t max_token_length = 32;

// `function([token,` ... then the caller appends the rest of the array and "])".
std::string call_start(std::string_view function, std::string_view token) {
    std::string script(internals);
    script += function;
    script += "([\"";
    // Tokens are hex digits (valid_document_token), so they need no escaping.
    script += token;
    script += "\",";
    return script;
}

// Appends JSON text as a JSON string literal. The text is valid UTF-8 already, so only
// quotes, backslashes and control characters need escaping; they are rare in large replies
// (an array of numbers has none), so the runs between them are copied whole. Replies of
// several megabytes come this way, and a character-by-character writer would spend most of
// the round trip here.
void append_string_literal(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '"' && c != '\\' && c >= 0x20) {
            continue;
        }
        out.append(text, run, i - run);
        run = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    out.append(text, run, text.size() - run);
    out += '"';
}

} // namespace

std::string run_callback_script(std::string_view token, std::uint32_t id,
                                std::string_view json_text) {
    const bool as_text = json_text.size() > json_parse_threshold &&
                         (json_text.starts_with('{') || json_text.starts_with('['));
    std::string script = call_start(as_text ? "runCallbackJson" : "runCallbackPair", token);
    script += std::to_string(id);
    script += ',';
    if (as_text) {
        // Room for the text and the call's end at once: growing a buffer of megabytes later
        // copies it again.
        script.reserve(script.size() + json_text.size() + 16);
        append_string_literal(script, json_text);
    } else {
        script += json_text;
    }
    script += "])";
    return script;
}

std::string run_callback_bytes_script(std::string_view token, std::uint32_t id,
                                      const Bytes& bytes) {
    std::string script = call_start("runCallbackBytes", token);
    script.reserve(script.size() + bytes.size() / 3 * 4 + 32);
    script += std::to_string(id);
    script += ",\"";
    support::append_base64(script, bytes);
    script += "\"])";
    return script;
}

std::string channel_bytes_script(std::string_view token, std::uint32_t channel, const Bytes& bytes,
                                 std::uint32_t index) {
    std::string script = call_start("runChannelBytes", token);
    script.reserve(script.size() + bytes.size() / 3 * 4 + 32);
    script += std::to_string(channel);
    script += ",\"";
    support::append_base64(script, bytes);
    script += "\",";
    script += std::to_string(index);
    script += "])";
    return script;
}

std::string channel_fetch_script(std::string_view token, std::uint32_t channel,
                                 std::uint32_t parked, std::uint32_t index) {
    return call_start("fetchChannelMessage", token) + std::to_string(channel) + "," +
           std::to_string(parked) + "," + std::to_string(index) + "])";
}

std::string reply_script(std::string_view token, std::uint32_t callback, std::uint32_t error,
                         const InvokeResponse& response) {
    if (const auto* json = std::get_if<JsonReply>(&response)) {
        return run_callback_script(token, callback, json->json_text);
    }
    if (const auto* bytes = std::get_if<BytesReply>(&response)) {
        return run_callback_bytes_script(token, callback, bytes->bytes);
    }
    const auto& failure = std::get<ErrorReply>(response);
    return run_callback_script(
        token, error, failure.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string valid_document_token(std::string_view text) {
    const bool valid = !text.empty() && text.size() <= max_token_length &&
                       std::all_of(text.begin(), text.end(), [](char c) {
                           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                       });
    return valid ? std::string(text) : std::string();
}

} // namespace studio::bridge
