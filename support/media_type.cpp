/*
 * Parses a Content-Type value in one forward pass: type up to the slash, subtype up to the first
 * semicolon, then parameters. `Reader` holds the position and hands out slices of the input, which
 * are checked and lowercased or copied into the `MediaType`. A bad type or subtype fails the
 * parse, while a bad parameter is dropped and reading goes on.
 */
#include "support/media_type.h"

#include <algorithm>
#include <cstddef>

namespace studio::support {

namespace {

bool is_http_whitespace(char c) {
    return c == '\n' || c == '\r' || c == '\t' || c == ' ';
}

bool is_token_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Accepts tab, printable ASCII and every byte from 0x80 up; other control characters and DEL are
// refused.
bool is_quoted_string_char(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
}

// The empty check matters because `all_of` is true for an empty range.
bool is_token(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), is_token_char);
}

std::string_view trim_trailing_whitespace(std::string_view text) {
    while (!text.empty() && is_http_whitespace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string to_ascii_lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

// A cursor over the input, in the manner of the standard's "position variable".
class Reader {
  public:
    explicit Reader(std::string_view input) : m_input(input) {}

    bool at_end() const { return m_pos >= m_input.size(); }
    // Callers check `at_end` first; there is no bounds check here.
    char peek() const { return m_input[m_pos]; }
    void advance() { ++m_pos; }

    // Returns a view into the input, empty when the first character already fails, and leaves the
    // cursor on the character that stopped it.
    template <typename Predicate> std::string_view collect_while(Predicate keep) {
        std::size_t start = m_pos;
        while (!at_end() && keep(peek())) {
            ++m_pos;
        }
        return m_input.substr(start, m_pos - start);
    }
    std::string_view collect_until(std::string_view stops) {
        return collect_while([stops](char c) { return stops.find(c) == std::string_view::npos; });
    }

    // "Collect an HTTP quoted string" with extract-value set; starts on the opening quote.
    std::string collect_quoted_string() {
        // Built as a new string because removing backslashes means the value may not be one slice
        // of the input.
        std::string value;
        advance();
        while (true) {
            // The plain stretch up to the next quote or backslash is copied at once. An input that
            // ends before the closing quote still yields what was read.
            value += collect_until("\"\\");
            if (at_end()) {
                break;
            }
            char quote_or_backslash = peek();
            advance();
            if (quote_or_backslash != '\\') {
                break;
            }
            // A backslash with nothing after it is kept as a literal backslash.
            if (at_end()) {
                value += '\\';
                break;
            }
            value += peek();
            advance();
        }
        return value;
    }

  private:
    std::string_view m_input;
    std::size_t m_pos = 0;
};

} // namespace

Result<MediaType> MediaType::parse(std::string_view input) {
    while (!input.empty() && is_http_whitespace(input.front())) {
        input.remove_prefix(1);
    }
    input = trim_trailing_whitespace(input);
    Reader reader(input);

    std::string_view type = reader.collect_until("/");
    // Being at the end here means there was no slash, as in "text".
    if (!is_token(type) || reader.at_end()) {
        return Error{"invalid media type"};
    }
    reader.advance();
    std::string_view subtype = trim_trailing_whitespace(reader.collect_until(";"));
    if (!is_token(subtype)) {
        return Error{"invalid media type"};
    }

    MediaType media_type;
    media_type.m_type = to_ascii_lower(type);
    media_type.m_subtype = to_ascii_lower(subtype);

    while (!reader.at_end()) {
        // The cursor is on a semicolon at the top of each pass, since every path that loops back
        // stopped at one or at the end.
        reader.advance(); // the ";"
        reader.collect_while(is_http_whitespace);
        std::string name = to_ascii_lower(reader.collect_until(";="));
        if (!reader.at_end()) {
            if (reader.peek() == ';') {
                // A name without "=" is ignored; the semicolon is left for the next pass to skip.
                continue;
            }
            reader.advance(); // the "="
        }
        // Covers both a bare last name and a last "name=", neither of which adds a parameter.
        if (reader.at_end()) {
            break;
        }
        std::string value;
        if (reader.peek() == '"') {
            value = reader.collect_quoted_string();
            // Drops whatever follows the closing quote: `charset="utf-8"x;a=b` gives utf-8 and
            // then goes on to `a`.
            reader.collect_until(";");
        } else {
            value = trim_trailing_whitespace(reader.collect_until(";"));
            // Only an unquoted value is dropped for being empty; `a=""` is kept with an empty
            // value.
            if (value.empty()) {
                continue;
            }
        }
        // Malformed parameters are skipped, not fatal, so that one odd parameter does
        // not make the whole header unreadable.
        if (is_token(name) && std::all_of(value.begin(), value.end(), is_quoted_string_char) &&
            !media_type.parameter(name)) {
            // Reached only for a name not stored yet, so the first of several equal names wins.
            media_type.m_parameters.emplace_back(std::move(name), std::move(value));
        }
    }
    return media_type;
}

// Compares exactly, so a name passed with capitals finds nothing. The returned view points into
// this object's own storage.
std::optional<std::string_view> MediaType::parameter(std::string_view name) const {
    auto found = std::find_if(m_parameters.begin(), m_parameters.end(),
                              [name](const auto& parameter) { return parameter.first == name; });
    if (found == m_parameters.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace studio::support
