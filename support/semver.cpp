/*
 * Checks a version text in one left-to-right pass and prints it back. SemanticVersion::parse owns
 * a position that it lends by reference to read_number, expect_dot and read_identifiers; they
 * advance it past what they accept, so they have to run in the order of the text. The first
 * failure ends the parse, and its message names the component concerned. Identifiers are kept as
 * text, so to_string can join the stored parts into the text that was parsed.
 */
#include "support/semver.h"

#include <limits>

namespace studio::support {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_identifier_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Makes a byte presentable in an error text: printable ASCII is quoted and the rest becomes hex,
// so a newline reads "byte 0x0a". The casts keep bytes from 0x80 up positive where char is signed.
std::string describe(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
        static constexpr char hex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(c);
        return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 0xf];
    }
    return std::string("character '") + c + "'";
}

// Reads one numeric core component at `pos`, advancing it.
Result<std::uint64_t> read_number(std::string_view text, std::size_t& pos, std::string_view what) {
    if (pos >= text.size()) {
        return Error{"unexpected end of input while parsing " + std::string(what) +
                     " version number"};
    }
    if (!is_digit(text[pos])) {
        return Error{"unexpected " + describe(text[pos]) + " while parsing " + std::string(what) +
                     " version number"};
    }
    const std::size_t start = pos;
    std::uint64_t value = 0;
    while (pos < text.size() && is_digit(text[pos])) {
        const auto digit = static_cast<std::uint64_t>(text[pos] - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap silently. With
        // 1844674407370955161 read so far, a 5 still fits and gives the maximum
        // 18446744073709551615; for a 6 the bound drops to 1844674407370955160 and the number is
        // refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return Error{"value of " + std::string(what) + " version number exceeds " +
                         std::to_string(std::numeric_limits<std::uint64_t>::max())};
        }
        value = value * 10 + digit;
        ++pos;
    }
    // A lone "0" passes, "01" does not. The test follows the loop, so a number that is also too
    // large reports the overflow instead.
    if (pos - start > 1 && text[start] == '0') {
        return Error{"invalid leading zero in " + std::string(what) + " version number"};
    }
    return value;
}

Status expect_dot(std::string_view text, std::size_t& pos, std::string_view after) {
    if (pos >= text.size()) {
        return Error{"unexpected end of input after " + std::string(after) + " version number"};
    }
    if (text[pos] != '.') {
        return Error{"unexpected " + describe(text[pos]) + " after " + std::string(after) +
                     " version number"};
    }
    ++pos;
    return success();
}

enum class LeadingZeros { Refused, Allowed };

// Reads dot-separated identifiers up to a character of `stops` (or the end). Numeric pre-release
// identifiers must not have leading zeros; build identifiers may.
Result<std::vector<std::string>> read_identifiers(std::string_view text, std::size_t& pos,
                                                  std::string_view stops, std::string_view what,
                                                  LeadingZeros leading_zeros) {
    std::vector<std::string> identifiers;
    while (true) {
        const std::size_t start = pos;
        // Stops in front of a dot or stop character without consuming it, so parse finds the "+"
        // still at `pos`.
        while (pos < text.size() && text[pos] != '.' &&
               stops.find(text[pos]) == std::string_view::npos) {
            if (!is_identifier_char(text[pos])) {
                return Error{"unexpected " + describe(text[pos]) + " in " + std::string(what)};
            }
            ++pos;
        }
        const std::string_view identifier = text.substr(start, pos - start);
        // Catches an empty part wherever it stands: "1.0.0-", "1.0.0-a..b", and "1.0.0-a.", where
        // the loop comes round once more after the last dot.
        if (identifier.empty()) {
            return Error{"empty identifier segment in " + std::string(what)};
        }
        bool numeric = true;
        for (const char c : identifier) {
            numeric = numeric && is_digit(c);
        }
        // "-01" is refused while "-0" and "-0a" pass: a single digit has no leading zero, and a
        // letter makes the identifier non-numeric.
        if (leading_zeros == LeadingZeros::Refused && numeric && identifier.size() > 1 &&
            identifier[0] == '0') {
            return Error{"invalid leading zero in " + std::string(what) + " identifier"};
        }
        identifiers.emplace_back(identifier);
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            continue;
        }
        return identifiers;
    }
}

} // namespace

Result<SemanticVersion> SemanticVersion::parse(std::string_view text) {
    if (text.empty()) {
        return Error{"empty string, expected a semver version"};
    }
    SemanticVersion version;
    std::size_t pos = 0;
    auto major = read_number(text, pos, "major");
    if (!major) {
        return Error{major.error()};
    }
    if (auto dot = expect_dot(text, pos, "major"); !dot) {
        return Error{dot.error()};
    }
    auto minor = read_number(text, pos, "minor");
    if (!minor) {
        return Error{minor.error()};
    }
    if (auto dot = expect_dot(text, pos, "minor"); !dot) {
        return Error{dot.error()};
    }
    auto patch = read_number(text, pos, "patch");
    if (!patch) {
        return Error{patch.error()};
    }
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;

    if (pos < text.size() && text[pos] == '-') {
        ++pos;
        auto identifiers =
            read_identifiers(text, pos, "+", "pre-release version", LeadingZeros::Refused);
        if (!identifiers) {
            return Error{identifiers.error()};
        }
        version.pre_release = std::move(*identifiers);
    }
    if (pos < text.size() && text[pos] == '+') {
        ++pos;
        // With no stop characters the metadata runs to the end of the text, so a second "+" is an
        // unexpected character.
        auto identifiers = read_identifiers(text, pos, "", "build metadata", LeadingZeros::Allowed);
        if (!identifiers) {
            return Error{identifiers.error()};
        }
        version.build = std::move(*identifiers);
    }
    // Text is left here only when neither "-" nor "+" follows the patch number, as in "1.2.3x";
    // read_identifiers returns at a stop character or the end.
    if (pos < text.size()) {
        return Error{"unexpected " + describe(text[pos]) + " after patch version number"};
    }
    return version;
}

std::string SemanticVersion::to_string() const {
    std::string text =
        std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    const auto append = [&text](char separator, const std::vector<std::string>& identifiers) {
        for (std::size_t i = 0; i < identifiers.size(); ++i) {
            // An empty list never gets here, so it adds no separator either.
            text += i == 0 ? separator : '.';
            text += identifiers[i];
        }
    };
    append('-', pre_release);
    append('+', build);
    return text;
}

} // namespace studio::support
