#include "shell/download_name.h"

#include "support/percent_decode.h"
#include "support/utf8_code_point.h"

#include <string>

namespace studio::shell {

namespace {

// Characters that make a name show something other than what it is: controls, which a
// terminal or a file manager may act on, and the bidirectional controls, which can make
// "report<U+202E>txt.exe" read as "reportexe.txt".
bool is_hidden_control(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool bidi = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                      (c >= 0x2066 && c <= 0x2069);
    return control || bidi;
}

std::string without_hidden_controls(std::string_view suggested) {
    // Names reach the file system as UTF-8, so what is not UTF-8 becomes U+FFFD first; then
    // every character left is a whole sequence and is kept or dropped whole.
    const std::string text = support::utf8_lossy(suggested);
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = support::next_code_point(text, pos);
        if (c && !is_hidden_control(*c)) {
            kept.append(text, start, pos - start);
        }
    }
    return kept;
}

} // namespace

std::string plain_file_name(std::string_view suggested) {
    const std::string cleaned = without_hidden_controls(suggested);
    // Both separators count: a name made for another system may use either.
    const auto last_separator = cleaned.find_last_of("/\\");
    std::string name =
        last_separator == std::string::npos ? cleaned : cleaned.substr(last_separator + 1);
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
