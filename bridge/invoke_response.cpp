#include "bridge/invoke_response.h"

namespace studio::bridge {

namespace {

template <typename Json> InvokeResponse reply_with(const Json& value) {
    // Results may hold text from outside (paths) that is not UTF-8; such a result cannot be
    // written as JSON and the call fails with the writer's message instead.
    try {
        return JsonReply{value.dump()};
    } catch (const nlohmann::json::exception& failure) {
        return error_reply(failure.what());
    }
}

} // namespace

InvokeResponse json_reply(const nlohmann::json& value) {
    return reply_with(value);
}

InvokeResponse ordered_json_reply(const nlohmann::ordered_json& value) {
    return reply_with(value);
}

InvokeResponse error_reply(std::string text) {
    return ErrorReply{nlohmann::json(std::move(text))};
}

} // namespace studio::bridge
