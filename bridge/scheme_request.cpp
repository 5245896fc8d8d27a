/*
 * Turns a scheme request into an InvokeRequest in two stages. decode_scheme_head() copies the
 * headers, takes the command from the path, then checks content type, key, origin and the two
 * callback ids, returning at the first failure. The BodyKind it returns is handed to
 * decode_scheme_body() once the body may be read. The order of the checks decides which error text
 * a request with several faults gets.
 */
#include "bridge/scheme_request.h"

#include "bridge/decimal_u32.h"
#include "bridge/json_body.h"
#include "bridge/page_call.h"
#include "support/media_type.h"
#include "support/percent_decode.h"
#include "support/url.h"

#include <string_view>

namespace studio::bridge {

namespace {

constexpr std::string_view octet_stream = "application/octet-stream";
constexpr std::string_view json_type = "application/json";

// A header that must be present and visible ASCII.
Result<std::string_view> text_header(const Headers& headers, std::string_view name,
                                     std::string_view missing, std::string_view not_text) {
    std::optional<std::string_view> value = headers.get(name);
    if (!value) {
        return Error{std::string(missing)};
    }
    if (!is_visible_ascii(*value)) {
        return Error{std::string(not_text)};
    }
    return *value;
}

Result<std::uint32_t> callback_header(const Headers& headers, std::string_view name,
                                      std::string_view label) {
    // With the label "callback", a value that is not a number gives "Shell callback header value
    // must be a numeric string", while an absent header is reported by its own name.
    std::string prefix = "Shell " + std::string(label) + " header value must be a ";
    std::string_view text = TRY(
        text_header(headers, name, "missing " + std::string(name) + " header", prefix + "string"));
    Result<std::uint32_t> id = parse_decimal_u32(text);
    if (!id) {
        return Error{prefix + "numeric string"};
    }
    return *id;
}

bool is_plain_type(const support::MediaType& type, std::string_view essence) {
    // Types are compared case-insensitively by the parser's lower-cased essence; a type with
    // parameters is a different type.
    return type.parameters().empty() && type.essence() == essence;
}

} // namespace

Result<SchemeHead> decode_scheme_head(const SchemeRequestHead& scheme) {
    InvokeRequest request;
    for (const auto& [name, value] : scheme.headers) {
        request.headers.set(name, value);
    }
    const Headers& headers = request.headers;

    std::string_view path = scheme.path;
    // One slash is removed before decoding, so an encoded slash at the start of a name is kept.
    // "/plugin%3Aapp%7Cname" becomes "plugin:app|name".
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    request.cmd = support::percent_decode_lossy(path);

    std::optional<support::MediaType> content_type;
    std::optional<std::string_view> content_type_text = headers.get("Content-Type");
    // A Content-Type that is not visible ASCII is treated like an absent one, and the body is then
    // read as bytes. Text that is visible ASCII but does not parse is an error.
    if (content_type_text && is_visible_ascii(*content_type_text)) {
        Result<support::MediaType> parsed = support::MediaType::parse(*content_type_text);
        if (!parsed) {
            return Error{"unknown content type"};
        }
        content_type = std::move(*parsed);
    }

    const std::string_view key =
        TRY(text_header(headers, "Shell-Invoke-Key", "missing Shell-Invoke-Key header",
                        "Shell invoke key header value must be a string"));
    request.invoke_key = std::string(key);
    // This header is optional, unlike the key: without it the request keeps its default token and
    // decoding goes on.
    if (std::optional<std::string_view> token = headers.get("Shell-Document")) {
        request.document_token = valid_document_token(*token);
    }

    std::string_view origin = TRY(text_header(headers, "Origin", "missing Origin header",
                                              "Origin header value must be a string"));
    Result<support::Url> origin_url = support::Url::parse(origin);
    if (!origin_url) {
        return Error{"Origin header is not a valid URL"};
    }
    // The address is taken from the parsed URL, not from the header text; RequestHandler::judge()
    // classifies it later.
    request.caller_address = origin_url->href();

    request.callback = TRY(callback_header(headers, "Shell-Callback", "callback"));
    request.error = TRY(callback_header(headers, "Shell-Error", "error"));

    if (!content_type || is_plain_type(*content_type, octet_stream)) {
        return SchemeHead{std::move(request), BodyKind::Bytes};
    }
    if (is_plain_type(*content_type, json_type)) {
        return SchemeHead{std::move(request), BodyKind::Json};
    }
    // content_type is only ever set from content_type_text, so the text is present here.
    // "application/json; charset=utf-8" ends here too, because of its parameter.
    return Error{"content type " + std::string(*content_type_text) + " is not implemented"};
}

Result<Body> decode_scheme_body(BodyKind kind, std::string_view bytes) {
    if (kind == BodyKind::Bytes) {
        return Body{Bytes(bytes.begin(), bytes.end())};
    }
    // Empty text is not valid JSON, so it has to be caught before the parser; a call without
    // arguments may then send no body at all.
    if (bytes.empty()) {
        return Body{nlohmann::json::object()};
    }
    nlohmann::json json = TRY(parse_page_json(bytes));
    return Body{std::move(json)};
}

} // namespace studio::bridge
