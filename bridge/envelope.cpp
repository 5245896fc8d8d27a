/*
 * Decodes a JSON message from a page into an invoke request, checking one field after another and
 * stopping at the first failure, whose text is returned. The options and the document token may be
 * absent; the other fields must be there. Small helpers do the field lookup and the header checks.
 */
#include "bridge/envelope.h"

#include "bridge/headers.h"
#include "bridge/json_body.h"
#include "bridge/json_conversion.h"
#include "bridge/page_call.h"

#include <string>

namespace studio::bridge {

namespace {

// Presence is tested apart from the value: a null member counts as found, and the conversion to T
// decides whether it is acceptable.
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
        // Checked for its type alone: the value is dropped, yet one that does not convert to bool
        // fails the whole envelope.
        TRY(from_json<bool>(*blocked));
    }
    auto given = options.find("headers");
    if (given == options.end() || given->is_null()) {
        return success();
    }
    if (!given->is_object()) {
        return Error{"invalid type: " + std::string(given->type_name()) + ", expected a map"};
    }
    for (const auto& [name, value] : given->items()) {
        std::string text = TRY(from_json<std::string>(value));
        // One bad header rejects the whole message, so headers set before it are discarded with
        // the request.
        if (!is_valid_header_name(name) || !is_valid_header_value(text)) {
            return Error{"invalid header `" + name + "` `" + text + "`"};
        }
        headers.set(name, std::move(text));
    }
    return success();
}

} // namespace

Result<InvokeRequest> parse_envelope(std::string_view text, std::string_view page_url) {
    const nlohmann::json envelope = TRY(parse_page_json(text));
    if (!envelope.is_object()) {
        return Error{"invalid type: " + std::string(envelope.type_name()) +
                     ", expected struct Message"};
    }
    InvokeRequest request;
    request.caller_address = std::string(page_url);
    request.cmd = TRY(field<std::string>(envelope, "cmd"));
    request.callback = TRY(field<std::uint32_t>(envelope, "callback"));
    request.error = TRY(field<std::uint32_t>(envelope, "error"));
    request.body = TRY(field<nlohmann::json>(envelope, "payload"));
    if (auto options = envelope.find("options"); options != envelope.end()) {
        TRY(read_options(*options, request.headers));
    }
    request.invoke_key = TRY(field<std::string>(envelope, "__SHELL_INVOKE_KEY__"));
    if (auto token = envelope.find("__SHELL_DOCUMENT__");
        token != envelope.end() && token->is_string()) {
        // A token that is missing or not a string is no error; document_token then keeps its
        // initial value.
        request.document_token = valid_document_token(token->get_ref<const std::string&>());
    }
    return request;
}

} // namespace studio::bridge
