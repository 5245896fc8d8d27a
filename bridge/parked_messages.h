#pragma once

#include "bridge/invoke_response.h"
#include "bridge/page_target.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>

namespace studio::bridge {

// A channel message: JSON text or bytes.
using ChannelMessage = std::variant<JsonReply, BytesReply>;

// Channel messages too large for one script, held until the page fetches them. Ids come from
// one counter for the whole run, so they are easy to guess: a message is handed only to the
// document it was parked for, and only once. The document is named by its handle and by the
// token its scripts drew: a request that arrives just after a navigation is stamped with the
// new document's handle, and only the token keeps that document from taking the message.
class ParkedMessages {
  public:
    std::uint32_t park(const PageTarget& owner, ChannelMessage message);
    std::optional<ChannelMessage> take(std::uint32_t id, const PageTarget& requester);
    // Drops what waits for `document`, which is gone: no one can fetch it any more.
    void release(const platform::DocumentHandle& document);

  private:
    struct Parked {
        platform::DocumentHandle document;
        std::string token;
        ChannelMessage message;
    };
    std::uint32_t m_next_id = 0;
    std::unordered_map<std::uint32_t, Parked> m_messages;
};

} // namespace studio::bridge
