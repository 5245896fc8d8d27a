#pragma once

#include "bridge/invoke_response.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

namespace studio::bridge {

// A channel message: JSON text or bytes.
using ChannelMessage = std::variant<JsonReply, BytesReply>;

// Channel messages too large for one script, held until the page fetches them. Ids come from
// one counter for the whole run; a message can be taken once.
class ParkedMessages {
  public:
    std::uint32_t park(ChannelMessage message);
    std::optional<ChannelMessage> take(std::uint32_t id);

  private:
    std::atomic<std::uint32_t> m_next_id{0};
    std::mutex m_mutex;
    std::unordered_map<std::uint32_t, ChannelMessage> m_messages;
};

} // namespace studio::bridge
