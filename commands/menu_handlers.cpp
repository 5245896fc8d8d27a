/*
 * Routes a menu item's activation to the page channel last registered under its identifier,
 * through one map shared by all documents.
 */
#include "commands/menu_handlers.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace studio::commands {

void MenuHandlers::set(const std::string& id, std::shared_ptr<bridge::Channel> channel) {
    // A replaced channel tells its page it has ended.
    m_channels.insert_or_assign(id, std::move(channel));
}

void MenuHandlers::deliver(const std::string& id) {
    auto found = m_channels.find(id);
    if (found == m_channels.end())
        return;
    // Invalid UTF-8 in an identifier is sent as U+FFFD; with the default error handler dump would
    // throw instead.
    found->second->send(bridge::JsonReply{
        nlohmann::json(id).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

void MenuHandlers::release(const platform::DocumentHandle& document) {
    std::erase_if(m_channels,
                  [&](const auto& entry) { return entry.second->document() == document; });
}

} // namespace studio::commands
