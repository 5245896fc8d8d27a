#include "shell/download_name.h"

#include <string>

namespace studio::shell {

std::string plain_file_name(std::string_view suggested) {
    // Both separators count: a name made for another system may use either.
    auto last_separator = suggested.find_last_of("/\\");
    std::string name(last_separator == std::string_view::npos
                         ? suggested
                         : suggested.substr(last_separator + 1));
    std::erase(name, '\0');
    if (name.empty() || name == "." || name == "..")
        return "download";
    return name;
}

std::filesystem::path
download_destination(const std::filesystem::path& folder, std::string_view suggested,
                     const std::function<bool(const std::filesystem::path&)>& exists) {
    const auto name = plain_file_name(suggested);
    auto candidate = folder / name;
    if (!exists(candidate))
        return candidate;
    const auto dot = name.find('.');
    const auto stem = name.substr(0, dot);
    const auto extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (unsigned number = 1;; ++number) {
        candidate = folder / (stem + " (" + std::to_string(number) + ")" + extension);
        if (!exists(candidate))
            return candidate;
    }
}

} // namespace studio::shell
