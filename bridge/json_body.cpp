/*
 * Parses page text under a nesting limit and turns both parser failures and excess depth into
 * error results.
 */
#include "bridge/json_body.h"

#include <string>

namespace studio::bridge {

namespace {

struct DepthExceeded {};

std::string short_message(std::string message) {
    if (message.size() <= parse_error_length_limit) {
        return message;
    }
    // If byte 240 is the third byte of a character, the cut moves back to 238 and drops that
    // character whole.
    std::size_t end = parse_error_length_limit;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) {
        --end;
    }
    message.resize(end);
    message += "...";
    return message;
}

} // namespace

Result<nlohmann::json> parse_page_json(std::string_view text) {
    auto limit_depth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (static_cast<std::size_t>(depth) > json_depth_limit) {
            // Returning false would merely discard the value and parse on; throwing stops the
            // parser at once.
            throw DepthExceeded{};
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, limit_depth);
    } catch (const nlohmann::json::exception& failure) {
        return Error{short_message(failure.what())};
    } catch (const DepthExceeded&) {
        return Error{"recursion limit exceeded"};
    }
}

} // namespace studio::bridge
