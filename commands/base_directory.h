#pragma once

#include "support/result.h"

#include <cstdint>
#include <optional>
#include <string>

namespace studio::commands {

// What the base directories are built from; read from the process at each call, or given by
// tests.
struct PathEnvironment {
    // HOME when set and not empty, else the account record's home directory.
    std::optional<std::string> home;
    // TMPDIR when set.
    std::optional<std::string> temporary;
    // The "../Resources" directory next to the executable's directory, links resolved, when
    // it exists.
    std::optional<std::string> resources;
};

PathEnvironment current_path_environment();

inline constexpr std::uint32_t resources_directory = 11;
inline constexpr std::uint32_t last_base_directory = 23;

// The directory of base directory `number` (1 to 23), or "unknown path".
Result<std::string> base_directory(std::uint32_t number, const PathEnvironment& environment);

} // namespace studio::commands
