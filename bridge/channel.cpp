#include "bridge/channel.h"

#include "authority/command_name.h"

#include <string>

namespace studio::bridge {

namespace {

std::string indexed(std::string_view message_script, std::uint32_t index) {
    return "{\"message\":" + std::string(message_script) + ",\"index\":" + std::to_string(index) +
           "}";
}

} // namespace

Channel::Channel(ChannelReference reference, EvaluateScript evaluate,
                 std::shared_ptr<ParkedMessages> parked)
    : m_id(reference.id), m_evaluate(std::move(evaluate)), m_parked(std::move(parked)) {}

Channel::~Channel() {
    m_evaluate(run_callback_script(
        m_id, "{\"end\":true,\"index\":" + std::to_string(m_count.load()) + "}"));
}

void Channel::send(ChannelMessage message) {
    std::uint32_t index = m_count.fetch_add(1);
    if (const auto* json = std::get_if<JsonReply>(&message);
        json && json->json_text.size() < direct_json_limit) {
        m_evaluate(run_callback_script(m_id, indexed(json->json_text, index)));
        return;
    }
    if (const auto* bytes = std::get_if<BytesReply>(&message);
        bytes && bytes->bytes.size() < direct_bytes_limit) {
        m_evaluate(run_callback_script(
            m_id,
            indexed("new Uint8Array(" + byte_array_script(bytes->bytes) + ").buffer", index)));
        return;
    }
    std::uint32_t parked_id = m_parked->park(std::move(message));
    std::string internals = "window.__SHELL_INTERNALS__";
    m_evaluate(internals + ".invoke('" + std::string(authority::channel_fetch_command) +
               "', null, {headers: {'Shell-Channel-Id': '" + std::to_string(parked_id) +
               "'}}).then(function (message) { " +
               run_callback_script(m_id, indexed("message", index)) + "; }).catch(console.error)");
}

} // namespace studio::bridge
