#pragma once

#include "bridge/table_family.h"
#include "commands/base_directory.h"

#include <functional>
#include <memory>

namespace studio::commands {

// Reads the process's environment afresh for every call: HOME and TMPDIR may change.
using PathEnvironmentSource = std::function<PathEnvironment()>;
// The current working directory, or the system's reason why it cannot be read.
using WorkingDirectorySource = std::function<Result<std::string>()>;

Result<std::string> current_working_directory();

// The path family: well-known directories and pure path-text operations.
std::unique_ptr<bridge::CommandFamily>
make_path_family(PathEnvironmentSource environment = current_path_environment,
                 WorkingDirectorySource working_directory = current_working_directory);

} // namespace studio::commands
