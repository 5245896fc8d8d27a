/*
 * Maps item identifiers to page channels under one mutex, and sends through or lets go of channels
 * only outside it: each method takes the shared pointers out in an inner block and uses or drops
 * them after that block.
 */
#include "commands/menu_handlers.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace studio::commands {

void MenuHandlers::set(const std::string& id, std::shared_ptr<bridge::Channel> channel) {
    std::shared_ptr<bridge::Channel> replaced;
    {
        std::lock_guard lock(m_mutex);
        // A new identifier gets an empty entry first, so `replaced` is then null and nothing ends.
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
    // The local pointer keeps the channel alive even if its entry is dropped meanwhile; bytes that
    // are not UTF-8 are replaced instead of making dump throw.
    channel->send(bridge::JsonReply{
        nlohmann::json(id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

void MenuHandlers::release(const platform::DocumentHandle& document) {
    std::vector<std::shared_ptr<bridge::Channel>> released;
    {
        std::lock_guard lock(m_mutex);
        for (auto entry = m_channels.begin(); entry != m_channels.end();) {
            if (entry->second->document() == document) {
                released.push_back(std::move(entry->second));
                entry = m_channels.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    // Released channels end outside the lock, as in set.
}

} // namespace studio::commands
