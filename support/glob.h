#pragma once

#include "support/result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace studio::support {

// A glob pattern over labels (window and web view labels), compiled once and matched
// many times. A match always covers the whole label and is case-sensitive.
//
// Syntax: `*` matches any run of characters (also none), `?` exactly one, `[...]` one
// character of a class (ranges `a-z`; `[!...]` negates; a `]` right after the opening
// `[` or `[!` is literal), and `\` makes the next character literal. Labels are ASCII
// in this system, so the pattern works on bytes.
class GlobPattern {
  public:
    // Fails for an unclosed class, an inverted range or a trailing `\`.
    static Result<GlobPattern> compile(std::string_view pattern);

    bool matches(std::string_view label) const;

    // The text the pattern was compiled from.
    const std::string& text() const { return m_text; }

  private:
    GlobPattern() = default;

    struct Range {
        unsigned char first;
        unsigned char last;
    };
    enum class TokenKind { Literal, AnyOne, AnyRun, Class };
    struct Token {
        TokenKind kind = TokenKind::Literal;
        unsigned char literal = 0;
        bool negated = false;
        std::vector<Range> ranges;

        bool matches(unsigned char c) const;
    };

    static Status read_class(std::string_view pattern, std::size_t& pos, Token& token);

    std::string m_text;
    std::vector<Token> m_tokens;
    // Set when the pattern has no wildcard: matching is then one comparison with the
    // pattern's text after escapes are removed.
    bool m_literal_only = false;
    std::string m_literal;
};

} // namespace studio::support
