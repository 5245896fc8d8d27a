#pragma once

#include "bridge/channel.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace studio::commands {

// Which page channel hears the activations of which item, by item identifier, for the whole
// application. An entry stays when its item is removed or its resource id closed; only a later
// entry under the same identifier replaces it, and it goes when the document its channel reaches
// goes, since no activation could reach that document any more.
class MenuHandlers {
  public:
    void set(const std::string& id, std::shared_ptr<bridge::Channel> channel);
    // Sends the identifier, as a JSON string, through the channel registered under it, if any.
    void deliver(const std::string& id);
    // Drops the entries whose channel reaches `document`, which is gone.
    void release(const platform::DocumentHandle& document);

  private:
    std::unordered_map<std::string, std::shared_ptr<bridge::Channel>> m_channels;
};

} // namespace studio::commands
