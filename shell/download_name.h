#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace studio::shell {

// Reduces a name suggested by a server or page to a plain file name, so that a
// download can never land outside its folder: only the last path component is kept,
// and "", "." and ".." become "download".
std::string plain_file_name(std::string_view suggested);

// The path a download is saved to: `folder` / the plain name, or, when that exists,
// the first free "stem (N)extension" name, N = 1, 2, ..., where the stem is
// everything before the name's first ".".
std::filesystem::path
download_destination(const std::filesystem::path& folder, std::string_view suggested,
                     const std::function<bool(const std::filesystem::path&)>& exists);

} // namespace studio::shell
