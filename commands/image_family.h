#pragma once

#include "bridge/command_family.h"

#include <memory>

namespace studio::commands {

// The image family: RGBA images that pages keep as resources of their web view.
std::unique_ptr<bridge::CommandFamily> make_image_family();

} // namespace studio::commands
