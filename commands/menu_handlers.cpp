#include "commands/menu_handlers.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace studio::commands {

void MenuHandlers::set(const std::string& id, std::shared_ptr<bridge::Channel> channel) {
    std::shared_ptr<bridge::Channel> replaced;
    {
        std::lock_guard lock(m_mutex);
        replaced = std::exchange(m_channels[id], std::move(channel));
    }
    // A released channel tells its page it has ended; that script runs outside the lock.
}

void MenuHandlers::deliver(const std::string& id) {
    std::shared_ptr<bridge::Channel> channel;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_channels.find(id);
        if (found == m_channels.end())
            return;
        channel = found->second;
    }
    channel->send(bridge::JsonReply{
        nlohmann::json(id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

} // namespace studio::commands
