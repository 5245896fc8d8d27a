#pragma once

#include "bridge/command_family.h"
#include "bridge/page_target.h"
#include "commands/menu_descriptions.h"
#include "commands/menu_handlers.h"
#include "platform/menu.h"
#include "platform/resource_table.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace studio::commands {

// Turns the descriptions of one command into menu objects: existing items are looked up in the
// calling web view's table (in the command's edit of it), images become pixels, and the
// handlers the descriptions carry wait until the command keeps what it made.
class MenuBuilder {
  public:
    // The handlers are channels of `call`, into the document that made it.
    MenuBuilder(platform::ResourceTable::Edit& table, MenuHandlers& handlers,
                const bridge::Invocation& call, std::string app_name);

    Result<std::shared_ptr<platform::MenuItem>> item(const ItemDescription& description);
    Result<platform::MenuIcon> icon(const IconValue& value);
    Result<std::shared_ptr<const platform::Image>> pixels(const ImageValue& value);

    // Where each description of a list goes: all at the end, each at the front, or from a
    // position on in list order.
    enum class Placement { Append, Prepend, Insert };
    // Adds each description to `node` as soon as it is made; the first failure stops, and what
    // was added before it stays, with its handlers.
    Status add_items(platform::MenuNode& node, const std::vector<ItemDescription>& descriptions,
                     Placement placement, std::size_t position = 0);

    // Registers the handlers of everything made so far and kept.
    void keep_handlers();
    // The handler of an object the command made itself, registered with the others.
    void handle(const std::string& id, bridge::ChannelReference handler);

  private:
    Result<std::shared_ptr<platform::MenuItem>> existing(const ExistingItemDescription& existing);
    Result<platform::AboutMetadata> about(const AboutDescription& about);

    platform::ResourceTable::Edit& m_table;
    MenuHandlers& m_handlers;
    const bridge::Invocation& m_call;
    std::string m_app_name;
    std::vector<std::pair<std::string, bridge::ChannelReference>> m_pending;
};

} // namespace studio::commands
