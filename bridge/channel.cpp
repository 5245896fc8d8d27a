#include "bridge/channel.h"

#include "platform/main_thread.h"

#include <string>

namespace studio::bridge {

namespace {

std::string indexed(std::string_view message_json, std::uint32_t index) {
    return "{\"message\":" + std::string(message_json) + ",\"index\":" + std::to_string(index) +
           "}";
}

} // namespace

Channel::Channel(ChannelReference reference, PageTarget page,
                 std::shared_ptr<ParkedMessages> parked)
    : m_id(reference.id), m_page(std::move(page)), m_parked(std::move(parked)) {}

Channel::~Channel() {
    m_page.evaluate(run_callback_script(
        m_page.token(), m_id, "{\"end\":true,\"index\":" + std::to_string(m_count) + "}"));
}

void Channel::send(ChannelMessage message) {
    platform::expect_main_thread("Channel::send");
    const std::uint32_t index = m_count++;
    if (const auto* json = std::get_if<JsonReply>(&message);
        json && json->json_text.size() < direct_json_limit) {
        m_page.evaluate(run_callback_script(m_page.token(), m_id, indexed(json->json_text, index)));
        return;
    }
    if (const auto* bytes = std::get_if<BytesReply>(&message);
        bytes && bytes->bytes.size() < direct_bytes_limit) {
        m_page.evaluate(channel_bytes_script(m_page.token(), m_id, bytes->bytes, index));
        return;
    }
    std::uint32_t parked_id = m_parked->park(m_page, std::move(message));
    m_page.evaluate(channel_fetch_script(m_page.token(), m_id, parked_id, index));
}

} // namespace studio::bridge
