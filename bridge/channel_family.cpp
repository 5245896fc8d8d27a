/*
 * Builds a family with the single command "fetch", which reads a parked message's id from a
 * request header and answers with that message. The handler captures its own share of the parked
 * messages, so they stay alive as long as it does.
 */
#include "bridge/channel_family.h"

#include "bridge/channel_reference.h"
#include "bridge/decimal_u32.h"
#include "bridge/table_family.h"

namespace studio::bridge {

std::unique_ptr<CommandFamily> make_channel_family(std::shared_ptr<ParkedMessages> parked) {
    auto fetch = [parked](const Invocation& invocation) -> InvokeResponse {
        std::optional<std::string_view> header = invocation.request.headers.get("Shell-Channel-Id");
        // A missing header, one with characters outside visible ASCII and one that is no decimal
        // number all end in the same error.
        Result<std::uint32_t> id = header && is_visible_ascii(*header)
                                       ? parse_decimal_u32(*header)
                                       : Result<std::uint32_t>(Error{});
        if (!id) {
            return error_reply("missing channel id header");
        }
        std::optional<ChannelMessage> message = parked->take(*id, invocation.page);
        if (!message) {
            return error_reply("data not found");
        }
        return std::visit([](auto&& reply) -> InvokeResponse { return std::move(reply); },
                          std::move(*message));
    };
    return std::make_unique<TableFamily>(
        std::string(channel_family),
        std::vector<std::pair<std::string, TableFamily::Command>>{{"fetch", std::move(fetch)}});
}

} // namespace studio::bridge
