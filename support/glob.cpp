/*
 * Compiles a glob pattern into tokens and matches labels against them byte by byte. `compile`
 * reads the pattern once, handing bracket classes to `read_class`; a pattern with only literals
 * keeps a plain string instead of tokens. `matches` then either compares that string or walks the
 * tokens with backtracking to the latest `*`.
 */
#include "support/glob.h"

#include <algorithm>
#include <utility>

namespace studio::support {

// `AnyRun` answers true for completeness; `GlobPattern::matches` handles that kind before it asks
// a token.
bool GlobPattern::Token::matches(unsigned char c) const {
    switch (kind) {
    case TokenKind::Literal:
        return c == literal;
    case TokenKind::AnyOne:
    case TokenKind::AnyRun:
        return true;
    case TokenKind::Class:
        break;
    }
    bool in_class = std::any_of(ranges.begin(), ranges.end(),
                                [c](const Range& r) { return r.first <= c && c <= r.last; });
    // With `negated` set the result flips: `[!a-c]` rejects 'b' and accepts 'd'.
    return in_class != negated;
}

// Reads the class that starts just after `[` (and `!`); `pos` ends just after its `]`.
Status GlobPattern::read_class(std::string_view pattern, std::size_t& pos, Token& token) {
    // Reads one class member, taking the character after a backslash as it is. The caller ensures
    // `pos` is inside the pattern; false means the pattern ended right after the backslash.
    auto next_char = [&](unsigned char& out) {
        if (pattern[pos] == '\\' && ++pos == pattern.size()) {
            return false;
        }
        out = static_cast<unsigned char>(pattern[pos++]);
        return true;
    };
    // Lets a `]` in first place count as a member, so `[]a]` matches ']' or 'a'.
    bool first = true;
    while (pos < pattern.size()) {
        if (pattern[pos] == ']' && !first) {
            ++pos;
            return success();
        }
        first = false;
        Range range{};
        if (!next_char(range.first)) {
            break;
        }
        // A single character is stored as a range of one, so matching needs no separate case.
        range.last = range.first;
        // A `-` right before the closing `]` is literal.
        if (pos + 1 < pattern.size() && pattern[pos] == '-' && pattern[pos + 1] != ']') {
            ++pos;
            if (!next_char(range.last)) {
                break;
            }
            if (range.last < range.first) {
                return Error{"invalid range in glob pattern"};
            }
        }
        token.ranges.push_back(range);
    }
    return Error{"unclosed character class in glob pattern"};
}

Result<GlobPattern> GlobPattern::compile(std::string_view pattern) {
    GlobPattern compiled;
    compiled.m_text = std::string(pattern);
    // Stays true for an empty pattern, which therefore matches only the empty label.
    compiled.m_literal_only = true;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        char c = pattern[pos++];
        Token token;
        switch (c) {
        case '*':
            token.kind = TokenKind::AnyRun;
            break;
        case '?':
            token.kind = TokenKind::AnyOne;
            break;
        case '[':
            token.kind = TokenKind::Class;
            if (pos < pattern.size() && pattern[pos] == '!') {
                token.negated = true;
                ++pos;
            }
            if (auto status = read_class(pattern, pos, token); !status) {
                return Error{status.error()};
            }
            break;
        case '\\':
            if (pos == pattern.size()) {
                return Error{"glob pattern ends with an escape"};
            }
            // The escaped character falls through to the literal case, so `\*` matches a star and
            // does not stop the pattern from being literal-only.
            c = pattern[pos++];
            [[fallthrough]];
        default:
            token.literal = static_cast<unsigned char>(c);
            compiled.m_literal.push_back(c);
            break;
        }
        compiled.m_literal_only = compiled.m_literal_only && token.kind == TokenKind::Literal;
        compiled.m_tokens.push_back(std::move(token));
    }
    // Only one of the two forms is kept, and `m_literal_only` tells `matches` which one to read.
    if (compiled.m_literal_only) {
        compiled.m_tokens.clear();
    } else {
        compiled.m_literal.clear();
    }
    return compiled;
}

bool GlobPattern::matches(std::string_view label) const {
    if (m_literal_only) {
        return label == m_literal;
    }
    // Greedy matching that remembers only the last `*`: when a later token fails, that
    // `*` takes one more character and matching resumes after it. One remembered point
    // suffices because `*` is the only token that matches runs.
    std::size_t t = 0;
    std::size_t l = 0;
    // The token count stands for "no `*` seen yet", as it is never a valid index.
    std::size_t star_token = m_tokens.size();
    std::size_t star_label = 0;
    while (l < label.size()) {
        // Tested before `Token::matches`, which would let a `*` consume exactly one character. The
        // star first takes none.
        if (t < m_tokens.size() && m_tokens[t].kind == TokenKind::AnyRun) {
            star_token = t++;
            star_label = l;
        } else if (t < m_tokens.size() &&
                   m_tokens[t].matches(static_cast<unsigned char>(label[l]))) {
            ++t;
            ++l;
        } else if (star_token != m_tokens.size()) {
            // For `a*bc` on "abbc", the star first takes nothing, 'b' matches and then `c` fails
            // on the second 'b'. The star takes the first 'b', and matching resumes at `b` with
            // the second one.
            t = star_token + 1;
            l = ++star_label;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so `a*` accepts "a"; any other token left means the label was
    // too short.
    while (t < m_tokens.size() && m_tokens[t].kind == TokenKind::AnyRun) {
        ++t;
    }
    return t == m_tokens.size();
}

} // namespace studio::support
