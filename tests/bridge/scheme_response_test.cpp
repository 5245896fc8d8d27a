/*
 * Checks the status, headers and body of the responses made for replies, failures, preflights and
 * refused methods, and which route a method text selects. One table sends every kind of response
 * through the same checks, which shows that the cross-origin headers are present on failures too.
 */
#include "bridge/scheme_response.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

// Names are compared with exact case and the first match wins; nullopt stands for an absent
// header, which the table expects in some rows.
std::optional<std::string> header(const SchemeResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string body(const SchemeResponse& response) {
    return std::string(response.body.view());
}

TEST(SchemeResponse, Table) {
    struct Row {
        SchemeResponse response;
        int status;
        std::optional<std::string> content_type;
        std::optional<std::string> outcome;
        std::string body;
    };
    // A command's error still has status 200 and is told apart by Shell-Response; only a request
    // that could not be served gets 500 or 405. The explicit length of 2 keeps the zero byte, at
    // which a plain literal would end.
    std::vector<Row> rows = {
        {scheme_response(json_reply(nullptr)), 200, "application/json", "ok", "null"},
        {scheme_response(BytesReply{{'a', 0}}), 200, "application/octet-stream", "ok",
         std::string("a\0", 2)},
        {scheme_response(error_reply("Command x not found")), 200, "application/json", "error",
         "\"Command x not found\""},
        {scheme_failure("missing Origin header"), 500, "text/plain", std::nullopt,
         "missing Origin header"},
        {preflight_response(), 200, std::nullopt, std::nullopt, ""},
        {method_not_allowed_response(), 405, "text/plain", std::nullopt,
         "only POST and OPTIONS are allowed"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.response.status, row.status);
        EXPECT_EQ(header(row.response, "Content-Type"), row.content_type);
        EXPECT_EQ(header(row.response, "Shell-Response"), row.outcome);
        EXPECT_EQ(body(row.response), row.body);
        EXPECT_EQ(header(row.response, "Access-Control-Allow-Origin"), "*");
        // A page script on another origin can read Shell-Response only if it is exposed here.
        EXPECT_EQ(header(row.response, "Access-Control-Expose-Headers"), "Shell-Response");
    }
    EXPECT_EQ(header(preflight_response(), "Access-Control-Allow-Headers"), "*");
}

// A byte reply of megabytes reaches the engine in the buffer the command made.
TEST(SchemeResponse, ByteRepliesKeepTheirBuffer) {
    Bytes bytes(1 << 20, 7);
    // The address is noted before the move; a copy anywhere on the way would give the body a
    // different one.
    const auto* made = reinterpret_cast<const char*>(bytes.data());
    const SchemeResponse response = scheme_response(BytesReply{std::move(bytes)});
    EXPECT_EQ(response.body.view().data(), made);
    EXPECT_EQ(response.body.size(), std::size_t{1} << 20);
}

TEST(SchemeResponse, Routes) {
    EXPECT_EQ(route_scheme_method("POST"), SchemeRoute::Invoke);
    EXPECT_EQ(route_scheme_method("OPTIONS"), SchemeRoute::Preflight);
    // Methods are matched with exact case, so "post" is refused like an unknown or empty method.
    for (std::string_view method : {"GET", "PUT", "post", ""}) {
        EXPECT_EQ(route_scheme_method(method), SchemeRoute::MethodNotAllowed);
    }
}

} // namespace
} // namespace studio::bridge
