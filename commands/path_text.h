#pragma once

#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio::commands {

// Path-text operations on "/"-separated paths. They never touch the file system.

// Walks the components of `path`, dropping "." and letting ".." remove the last kept
// component (never climbing above the start).
std::string normalize_without_climbing(std::string_view path);

std::string normalize(std::string_view path);
std::string join(const std::vector<std::string>& paths);
// Appends `path` by the system's rules: an absolute path replaces `base`.
std::string append_path(std::string_view base, std::string_view path);
// `paths` appended to the absolute `start` in order, then "." dropped and ".." applied.
std::string resolve_from(std::string_view start, const std::vector<std::string>& paths);
// Rebuilds `path` under `base` so that it cannot leave it: the root becomes "_root_" and
// ".." becomes "_up_".
std::string confine_path(std::string_view base, std::string_view path);

std::optional<std::string> parent(std::string_view path);
std::optional<std::string> file_name(std::string_view path);
std::optional<std::string> extension(std::string_view path);

} // namespace studio::commands
