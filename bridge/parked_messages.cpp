#include "bridge/parked_messages.h"

namespace studio::bridge {

std::uint32_t ParkedMessages::park(platform::DocumentHandle owner, ChannelMessage message) {
    std::uint32_t id = m_next_id.fetch_add(1);
    std::lock_guard lock(m_mutex);
    m_messages.insert_or_assign(id, Parked{owner, std::move(message)});
    return id;
}

std::optional<ChannelMessage> ParkedMessages::take(std::uint32_t id,
                                                   platform::DocumentHandle requester) {
    std::lock_guard lock(m_mutex);
    auto found = m_messages.find(id);
    if (found == m_messages.end() || !(found->second.owner == requester)) {
        return std::nullopt;
    }
    ChannelMessage message = std::move(found->second.message);
    m_messages.erase(found);
    return message;
}

} // namespace studio::bridge
