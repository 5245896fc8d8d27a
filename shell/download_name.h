#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace studio::shell {

// Reduces a name suggested by a server or page to a plain file name, so that a
// download can never land outside its folder nor show a name other than its own: bytes
// that are not UTF-8 become U+FFFD (one per maximal invalid sequence), control characters
// (C0, DEL, C1) and bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069) are removed, only the last path component is kept, and "", "." and
// ".." become "download".
std::string plain_file_name(std::string_view suggested);

// The path a download is saved to: `folder` / the plain name, or, when that exists,
// the first free "stem (N)extension" name, N = 1, 2, ..., where the stem is
// everything before the name's first ".".
std::filesystem::path
download_destination(const std::filesystem::path& folder, std::string_view suggested,
                     const std::function<bool(const std::filesystem::path&)>& exists);

} // namespace studio::shell
