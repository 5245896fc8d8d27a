#pragma once

#include "bridge/command_family.h"
#include "commands/app_family.h"

#include <memory>
#include <vector>

namespace studio::app {

// The command families of the run and the program's own commands.
struct CommandFamilies {
    // In registration order: path, event, window, webview, app, resources, image, menu, then
    // the channel family. This list is the only place that order is written; the families
    // that do not exist yet are missing from it.
    std::vector<std::unique_ptr<bridge::CommandFamily>> families;
    // None, except a channel test command in test builds.
    std::unique_ptr<bridge::CommandFamily> app_commands;
};

CommandFamilies command_families(commands::AppIdentity identity);

} // namespace studio::app
