#pragma once

#include "bridge/command_family.h"
#include "bridge/parked_messages.h"

#include <memory>

namespace studio::commands {

// Commands that exist only in test builds of the program, so that end-to-end tests can drive
// parts of the bridge that no served command reaches. `test_channel_stream` takes `channel`,
// `messages` (JSON values, each sent as one message) and `byteSizes` (one byte message of
// each size), sends them in that order, releases the channel and answers null.
std::unique_ptr<bridge::CommandFamily>
make_test_commands(std::shared_ptr<bridge::ParkedMessages> parked);

} // namespace studio::commands
