/*
 * Answers a fetch in two steps, reading the message id from the headers and then taking that
 * message for the requester, with a separate error for each step.
 */
#include "bridge/channel_fetch.h"

#include "bridge/decimal_u32.h"

namespace studio::bridge {

InvokeResponse fetch_parked_message(ParkedMessages& parked, const Headers& headers,
                                    const PageTarget& requester) {
    std::optional<std::string_view> header = headers.get("Shell-Channel-Id");
    Result<std::uint32_t> id = header && is_visible_ascii(*header) ? parse_decimal_u32(*header)
                                                                   : Result<std::uint32_t>(Error{});
    if (!id) {
        return error_reply("missing channel id header");
    }
    std::optional<ChannelMessage> message = parked.take(*id, requester);
    if (!message) {
        return error_reply("data not found");
    }
    // Whichever alternative the message holds becomes the response by a move, so a large payload
    // need not be copied.
    return std::visit([](auto&& reply) -> InvokeResponse { return std::move(reply); },
                      std::move(*message));
}

} // namespace studio::bridge
