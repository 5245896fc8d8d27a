#pragma once

#include "bridge/command_family.h"

#include <memory>

namespace studio::commands {

// The resources family: closes what a page holds by id, whatever its kind.
std::unique_ptr<bridge::CommandFamily> make_resources_family();

} // namespace studio::commands
