#include "bridge/parked_messages.h"

namespace studio::bridge {

std::uint32_t ParkedMessages::park(const PageTarget& owner, ChannelMessage message) {
    const std::uint32_t id = m_next_id++;
    m_messages.insert_or_assign(id, Parked{owner.document(), owner.token(), std::move(message)});
    return id;
}

std::optional<ChannelMessage> ParkedMessages::take(std::uint32_t id, const PageTarget& requester) {
    auto found = m_messages.find(id);
    // A document without a token can never prove it is the one a message was parked for.
    if (found == m_messages.end() || found->second.token.empty() ||
        found->second.token != requester.token() ||
        !(found->second.document == requester.document())) {
        return std::nullopt;
    }
    ChannelMessage message = std::move(found->second.message);
    m_messages.erase(found);
    return message;
}

void ParkedMessages::release(const platform::DocumentHandle& document) {
    std::erase_if(m_messages, [&](const auto& entry) { return entry.second.document == document; });
}

} // namespace studio::bridge
