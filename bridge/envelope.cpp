#include "bridge/envelope.h"

#include "bridge/headers.h"
#include "bridge/json_body.h"
#include "bridge/json_conversion.h"
#include "bridge/page_call.h"

#include <string>

namespace studio::bridge {

namespace {

template <typename T> Result<T> field(const nlohmann::json& object, std::string_view name) {
    auto found = object.find(name);
    if (found == object.end()) {
        return Error{"missing field `" + std::string(name) + "`"};
    }
    return from_json<T>(*found);
}

Status read_options(const nlohmann::json& options, Headers& headers) {
    if (options.is_null()) {
        return success();
    }
    if (!options.is_object()) {
        return Error{"invalid type: " + std::string(options.type_name()) +
                     ", expected struct Options"};
    }
    if (auto blocked = options.find("customProtocolIpcBlocked");
        blocked != options.end() && !blocked->is_null()) {
        Result<bool> flag = from_json<bool>(*blocked);
        if (!flag) {
            return Error{flag.error()};
        }
    }
    auto given = options.find("headers");
    if (given == options.end() || given->is_null()) {
        return success();
    }
    if (!given->is_object()) {
        return Error{"invalid type: " + std::string(given->type_name()) + ", expected a map"};
    }
    for (const auto& [name, value] : given->items()) {
        Result<std::string> text = from_json<std::string>(value);
        if (!text) {
            return Error{text.error()};
        }
        if (!is_valid_header_name(name) || !is_valid_header_value(*text)) {
            return Error{"invalid header `" + name + "` `" + *text + "`"};
        }
        headers.set(name, std::move(*text));
    }
    return success();
}

} // namespace

Result<InvokeRequest> parse_envelope(std::string_view text, std::string_view page_url) {
    Result<nlohmann::json> parsed = parse_page_json(text);
    if (!parsed) {
        return Error{parsed.error()};
    }
    const nlohmann::json& envelope = *parsed;
    if (!envelope.is_object()) {
        return Error{"invalid type: " + std::string(envelope.type_name()) +
                     ", expected struct Message"};
    }
    InvokeRequest request;
    request.caller_address = std::string(page_url);
    Result<std::string> cmd = field<std::string>(envelope, "cmd");
    if (!cmd) {
        return Error{cmd.error()};
    }
    request.cmd = std::move(*cmd);
    Result<std::uint32_t> callback = field<std::uint32_t>(envelope, "callback");
    if (!callback) {
        return Error{callback.error()};
    }
    request.callback = *callback;
    Result<std::uint32_t> error = field<std::uint32_t>(envelope, "error");
    if (!error) {
        return Error{error.error()};
    }
    request.error = *error;
    Result<nlohmann::json> payload = field<nlohmann::json>(envelope, "payload");
    if (!payload) {
        return Error{payload.error()};
    }
    request.body = std::move(*payload);
    if (auto options = envelope.find("options"); options != envelope.end()) {
        if (Status read = read_options(*options, request.headers); !read) {
            return Error{read.error()};
        }
    }
    Result<std::string> key = field<std::string>(envelope, "__SHELL_INVOKE_KEY__");
    if (!key) {
        return Error{key.error()};
    }
    request.invoke_key = std::move(*key);
    if (auto token = envelope.find("__SHELL_DOCUMENT__");
        token != envelope.end() && token->is_string()) {
        request.document_token = valid_document_token(token->get_ref<const std::string&>());
    }
    return request;
}

} // namespace studio::bridge
