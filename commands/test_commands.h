#pragma once

#include "bridge/command_family.h"

#include <cstdint>
#include <memory>

namespace studio::commands {

// The most bytes one `test_channel_stream` call may send in all. Every byte message is built
// before the page fetches it, so a huge size must be refused, not allocated; this is twice
// what the bridge benchmark streams.
inline constexpr std::uint64_t test_stream_byte_limit = 128 * 1024 * 1024;

// Commands that exist only in test builds of the program, so that end-to-end tests can drive
// parts of the bridge that no served command reaches. `test_channel_stream` takes `channel`,
// `messages` (JSON values, each sent as one message) and `byteSizes` (one byte message of
// each size), sends them in that order, releases the channel and answers null. Sizes that add
// up to more than test_stream_byte_limit are refused before anything is sent.
std::unique_ptr<bridge::CommandFamily> make_test_commands();

} // namespace studio::commands
