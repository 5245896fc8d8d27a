/*
 * Builds the answers of the ipc scheme, each starting from with_cors() so that the page can read
 * it. A command's reply has status 200 even when it is an error; the Shell-Response header tells
 * "ok" from "error". The statuses 500 and 405 come with plain text and without that header.
 */
#include "bridge/scheme_response.h"

namespace studio::bridge {

namespace {

// Every answer can be read, outcome included, by a page of any origin.
SchemeResponse with_cors(int status) {
    // Browsers hide most headers of a cross-origin answer from scripts, so Shell-Response must be
    // exposed or the page could not tell an error from a result.
    return SchemeResponse{
        status,
        {{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "Shell-Response"}},
        {}};
}

SchemeResponse text_response(int status, std::string_view text) {
    SchemeResponse response = with_cors(status);
    response.headers.emplace_back("Content-Type", "text/plain");
    response.body = std::string(text);
    return response;
}

SchemeResponse answered(std::string_view outcome, std::string_view content_type,
                        context::ResponseBody body) {
    SchemeResponse response = with_cors(200);
    response.headers.emplace_back("Content-Type", content_type);
    response.headers.emplace_back("Shell-Response", outcome);
    response.body = std::move(body);
    return response;
}

} // namespace

SchemeRoute route_scheme_method(std::string_view method) {
    // The comparison is case-sensitive: "post" is answered as a method that is not allowed.
    if (method == "POST") {
        return SchemeRoute::Invoke;
    }
    if (method == "OPTIONS") {
        return SchemeRoute::Preflight;
    }
    return SchemeRoute::MethodNotAllowed;
}

SchemeResponse scheme_response(InvokeResponse response) {
    if (auto* json = std::get_if<JsonReply>(&response)) {
        return answered("ok", "application/json", std::move(json->json_text));
    }
    if (auto* bytes = std::get_if<BytesReply>(&response)) {
        return answered("ok", "application/octet-stream", std::move(bytes->bytes));
    }
    const auto& failure = std::get<ErrorReply>(response);
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would make dump()
    // throw and leave the request without this answer.
    return answered("error", "application/json",
                    failure.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

SchemeResponse scheme_failure(std::string_view text) {
    return text_response(500, text);
}

SchemeResponse preflight_response() {
    SchemeResponse response = with_cors(200);
    // The Shell- headers are not among those a browser sends across origins unasked, so the
    // preflight has to permit them.
    response.headers.emplace_back("Access-Control-Allow-Headers", "*");
    return response;
}

SchemeResponse method_not_allowed_response() {
    return text_response(405, "only POST and OPTIONS are allowed");
}

} // namespace studio::bridge
