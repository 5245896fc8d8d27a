#pragma once

#include "bridge/channel_reference.h"
#include "bridge/page_call.h"
#include "bridge/page_target.h"
#include "bridge/parked_messages.h"

#include <cstdint>
#include <memory>

namespace studio::bridge {

// Direct delivery limits: smaller messages travel inside one evaluated script; larger ones are
// parked and pulled by the page over the ipc scheme, so no large script is ever built.
inline constexpr std::size_t direct_json_limit = 8192;
inline constexpr std::size_t direct_bytes_limit = 1024;

// The shell side of a channel: a stream of messages to one page-side handler in the document
// that made the request. Each message carries its index, counting from 0; releasing the
// channel tells the page how many messages were sent.
class Channel {
  public:
    Channel(ChannelReference reference, PageTarget page, std::shared_ptr<ParkedMessages> parked);
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    ~Channel();

    std::uint32_t id() const { return m_id; }
    // The document whose page handler the channel's messages reach.
    const platform::DocumentHandle& document() const { return m_page.document(); }
    void send(ChannelMessage message);

  private:
    std::uint32_t m_id;
    PageTarget m_page;
    std::shared_ptr<ParkedMessages> m_parked;
    std::uint32_t m_count = 0;
};

} // namespace studio::bridge
