#include "bridge/json_body.h"

namespace studio::bridge {

namespace {

struct DepthExceeded {};

} // namespace

Result<nlohmann::json> parse_page_json(std::string_view text) {
    auto limit_depth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (static_cast<std::size_t>(depth) > json_depth_limit) {
            throw DepthExceeded{};
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, limit_depth);
    } catch (const nlohmann::json::exception& failure) {
        return Error{failure.what()};
    } catch (const DepthExceeded&) {
        return Error{"recursion limit exceeded"};
    }
}

} // namespace studio::bridge
