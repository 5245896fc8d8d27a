#pragma once

#include "bridge/command_family.h"

#include <memory>

namespace studio::commands {

// The window family: what a page may read about its window and the displays, and the maximize
// toggle that a double click on a drag region sends. Its page script handles drag regions.
std::unique_ptr<bridge::CommandFamily> make_window_family();

} // namespace studio::commands
