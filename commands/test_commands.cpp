/*
 * Builds a family with one streaming command. It decodes the arguments, checks the total of the
 * byte sizes, and only then opens the channel and sends the JSON messages followed by the byte
 * messages.
 */
#include "commands/test_commands.h"

#include "bridge/channel.h"
#include "bridge/table_family.h"

namespace studio::commands {

std::unique_ptr<bridge::CommandFamily> make_test_commands() {
    auto stream = [](const bridge::Invocation& invocation) -> Result<bridge::InvokeResponse> {
        bridge::CommandArguments arguments = invocation.arguments();
        bridge::ChannelReference reference =
            TRY(arguments.required<bridge::ChannelReference>("channel"));
        nlohmann::json messages = TRY(arguments.required<nlohmann::json>("messages"));
        std::vector<std::uint32_t> sizes =
            TRY(arguments.required<std::vector<std::uint32_t>>("byteSizes"));
        // Summed in 64 bits because the sizes are 32-bit: two of 4294967295 make 8589934590, where
        // a 32-bit sum would wrap and could slip under the limit. A total equal to the limit is
        // accepted.
        std::uint64_t total = 0;
        for (std::uint32_t size : sizes) {
            total += size;
        }
        if (total > test_stream_byte_limit) {
            return arguments.invalid(
                "byteSizes", "the byte messages add up to " + std::to_string(total) +
                                 " bytes, more than the " + std::to_string(test_stream_byte_limit) +
                                 " a test stream may send");
        }
        const std::shared_ptr<bridge::Channel> channel = invocation.open_channel(reference);
        // An array yields its elements here, while a lone number or string yields itself once.
        for (const nlohmann::json& message : messages) {
            channel->send(bridge::JsonReply{message.dump()});
        }
        for (std::uint32_t size : sizes) {
            bridge::Bytes bytes(size);
            for (std::uint32_t i = 0; i < size; ++i) {
                // The cast keeps the low eight bits, so the pattern repeats every 256 bytes: byte
                // 255 is 255, byte 256 is 0 and byte 300 is 44.
                bytes[i] = static_cast<std::uint8_t>(i);
            }
            channel->send(bridge::BytesReply{std::move(bytes)});
        }
        return bridge::json_reply(nullptr);
    };
    return std::make_unique<bridge::TableFamily>(
        "",
        std::vector<std::pair<std::string, bridge::TableFamily::Command>>{
            {"test_channel_stream", std::move(stream)}},
        bridge::TableFamilyOptions{.scope = bridge::CommandScope::Program, .page_script = {}});
}

} // namespace studio::commands
