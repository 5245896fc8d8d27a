#pragma once

#include "bridge/command_family.h"
#include "commands/app_family.h"

#include <memory>
#include <vector>

namespace studio::app {

// The command families of the run in registration order: path, event, window, webview, app,
// resources, image, menu, the channel family and, in test builds only, the program's own test
// commands. This list is the only place that order is written.
std::vector<std::unique_ptr<bridge::CommandFamily>>
command_families(commands::AppIdentity identity);

} // namespace studio::app
