#include "bridge/parked_messages.h"

namespace studio::bridge {

std::uint32_t ParkedMessages::park(ChannelMessage message) {
    std::uint32_t id = m_next_id.fetch_add(1);
    std::lock_guard lock(m_mutex);
    m_messages.insert_or_assign(id, std::move(message));
    return id;
}

std::optional<ChannelMessage> ParkedMessages::take(std::uint32_t id) {
    std::lock_guard lock(m_mutex);
    auto found = m_messages.find(id);
    if (found == m_messages.end()) {
        return std::nullopt;
    }
    ChannelMessage message = std::move(found->second);
    m_messages.erase(found);
    return message;
}

} // namespace studio::bridge
