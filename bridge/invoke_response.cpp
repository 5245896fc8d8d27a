#include "bridge/invoke_response.h"

namespace studio::bridge {

InvokeResponse json_reply(const nlohmann::json& value) {
    // Results may hold text from outside (paths) that is not UTF-8; such a result cannot be
    // written as JSON and the call fails with the writer's message instead.
    try {
        return JsonReply{value.dump()};
    } catch (const nlohmann::json::exception& failure) {
        return error_reply(failure.what());
    }
}

InvokeResponse error_reply(std::string text) {
    return ErrorReply{nlohmann::json(std::move(text))};
}

} // namespace studio::bridge
