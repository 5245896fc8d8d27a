/*
 * Turns address text, alone or relative to a base, into a Url whose parts are offsets into one
 * serialised string. Url::parse checks the length and hands the text to a UrlBuilder, which trims
 * and repairs it and then runs a state machine over its bytes, collecting normalised parts in its
 * members. Those members are appended to as the text is read, so a builder serves a single parse.
 * At the end build joins the parts into the string and records where each begins and ends, and the
 * accessors of Url read the parts back from there.
 */
#include "support/url.h"

#include "support/percent_decode.h"
#include "support/percent_encoding.h"
#include "support/url_host.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace studio::support {
namespace {

// What the parser expects at the current byte. A state either consumes the byte, or steps the
// pointer back first so that the next state sees the same byte again.
enum class State {
    SchemeStart,
    Scheme,
    NoScheme,
    SpecialRelativeOrAuthority,
    PathOrAuthority,
    Relative,
    RelativeSlash,
    SpecialAuthoritySlashes,
    SpecialAuthorityIgnoreSlashes,
    Authority,
    Host,
    Port,
    File,
    FileSlash,
    FileHost,
    PathStart,
    Path,
    OpaquePath,
    Query,
    Fragment,
};

// Input bytes are widened through unsigned char to 0..255, so -1 cannot be mistaken for one of
// them.
constexpr int end_of_input = -1;

bool is_alpha(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Compares exactly, so the scheme has to be in lower case already; set_scheme sees to that before
// it asks.
bool is_special_scheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
           scheme == "ftp" || scheme == "file";
}

// Accepts "C|" as well as "C:"; the Path state later rewrites the bar to a colon.
bool is_windows_drive_letter(std::string_view text) {
    return text.size() == 2 && is_alpha(text[0]) && (text[1] == ':' || text[1] == '|');
}

bool is_normalized_windows_drive_letter(std::string_view text) {
    return is_windows_drive_letter(text) && text[1] == ':';
}

// The drive must be a whole segment: "C:/x" and "C|" match, "C:x" does not.
bool starts_with_windows_drive_letter(std::string_view text) {
    return text.size() >= 2 && is_windows_drive_letter(text.substr(0, 2)) &&
           (text.size() == 2 || text[2] == '/' || text[2] == '\\' || text[2] == '?' ||
            text[2] == '#');
}

// Only `text` is folded, so `lower` must be given in lower case.
bool equals_ignoring_case(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ascii_lower(text[i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

// A percent-encoded dot counts as a dot, so "%2E" cannot slip through as an ordinary segment name.
bool is_single_dot(std::string_view segment) {
    return segment == "." || equals_ignoring_case(segment, "%2e");
}

bool is_double_dot(std::string_view segment) {
    return segment == ".." || equals_ignoring_case(segment, ".%2e") ||
           equals_ignoring_case(segment, "%2e.") || equals_ignoring_case(segment, "%2e%2e");
}

// The first segment of a serialised (non-opaque) path, without its "/".
std::string_view first_segment(std::string_view path) {
    if (path.empty()) {
        return path;
    }
    // The search starts after the leading "/": for "/C:/x" it finds position 3, and the two bytes
    // from 1 on are "C:". With no second slash the rest of the path is the segment.
    auto end = path.find('/', 1);
    return path.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
}

bool is_c0_or_space(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // trimmed as if they were spaces.
    return static_cast<unsigned char>(c) <= 0x20;
}
bool is_tab_or_newline(char c) {
    return c == '\t' || c == '\n' || c == '\r';
}

// What preparing the input may have to repair, per byte. Almost every address
// needs nothing, so the scan that proves it is one table load and an OR per byte.
enum InputRepair : std::uint8_t { RemoveTabOrNewline = 1, CheckUtf8 = 2 };

// Marks each non-ASCII byte for the UTF-8 check, since pure ASCII is valid UTF-8 as it stands. The
// values are separate bits, so the scan can OR them together.
constexpr std::array<std::uint8_t, 256> build_input_repairs() {
    std::array<std::uint8_t, 256> repairs{};
    for (unsigned c = 0x80; c < repairs.size(); ++c) {
        repairs[c] = CheckUtf8;
    }
    for (char c : {'\t', '\n', '\r'}) {
        repairs[static_cast<unsigned char>(c)] = RemoveTabOrNewline;
    }
    return repairs;
}

constexpr auto input_repairs = build_input_repairs();

Error invalid_url() {
    return Error{"invalid URL"};
}

// Bytes that end a run of input one state treats alike. A table lookup per byte
// is much cheaper than find_first_of, which searches the delimiters for each byte.
class ByteSet {
  public:
    constexpr explicit ByteSet(std::string_view bytes) {
        for (char c : bytes) {
            m_members[static_cast<unsigned char>(c)] = true;
        }
    }
    bool contains(char c) const { return m_members[static_cast<unsigned char>(c)]; }
    constexpr ByteSet complement() const {
        ByteSet others("");
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            others.m_members[i] = !m_members[i];
        }
        return others;
    }

  private:
    std::array<bool, 256> m_members{};
};

// Written as the bytes a scheme may contain and then inverted, because run_end expects the bytes
// that end a run.
constexpr ByteSet scheme_end =
    ByteSet("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.").complement();
// The special variants also stop at a backslash, which special schemes treat as a slash. The host
// sets stop at ":" and the brackets too, since the Host state has to see those one by one.
constexpr ByteSet special_authority_end("@/\\?#");
constexpr ByteSet authority_end("@/?#");
constexpr ByteSet special_host_end(":/\\?#[]");
constexpr ByteSet host_end(":/?#[]");
constexpr ByteSet special_segment_end("/\\?#");
constexpr ByteSet segment_end("/?#");

} // namespace

// The URL record while the basic URL parser runs. The path is kept serialised:
// every segment is preceded by "/", which makes shortening a truncation.
class UrlBuilder {
  public:
    // Keeps only the pointer, so the base must outlive the parse. Null means that there is no
    // base.
    explicit UrlBuilder(const Url* base) : m_base(base) {}

    Result<Url> parse(std::string_view input);

  private:
    const Url* m_base;
    std::string m_scheme;
    std::string m_username;
    std::string m_password;
    std::optional<std::string> m_host;
    std::optional<std::uint16_t> m_port;
    std::string m_path;
    // An opaque path is the plain text after the colon, as in "mailto:a@b", and has no segments to
    // shorten.
    bool m_opaque_path = false;
    std::optional<std::string> m_query;
    std::optional<std::string> m_fragment;
    // Derived from m_scheme, so change the scheme through set_scheme to keep the two in step.
    bool m_special = false;

    void set_scheme(std::string_view scheme) {
        m_scheme.resize(scheme.size());
        std::transform(scheme.begin(), scheme.end(), m_scheme.begin(), ascii_lower);
        m_special = is_special_scheme(m_scheme);
    }
    // This and the other copy helpers dereference m_base; the states that call them are reached
    // only with a base.
    void copy_base_host() {
        auto host = m_base->host();
        m_host = host ? std::optional<std::string>(*host) : std::nullopt;
    }
    void copy_base_authority() {
        m_username = m_base->username();
        m_password = m_base->password();
        copy_base_host();
        m_port = m_base->port();
    }
    void copy_base_query() {
        auto query = m_base->query();
        m_query = query ? std::optional<std::string>(*query) : std::nullopt;
    }
    // Drops the last segment: "/a/b" becomes "/a", "/a" becomes empty, and an empty path stays
    // empty. In a file URL a lone drive such as "/C:" is kept, so ".." cannot climb above it.
    void shorten_path() {
        if (m_scheme == "file" && m_path.find('/', 1) == std::string::npos &&
            is_normalized_windows_drive_letter(first_segment(m_path))) {
            return;
        }
        auto last = m_path.rfind('/');
        if (last != std::string::npos) {
            m_path.resize(last);
        }
    }
    void append_segment(std::string_view segment) {
        m_path.push_back('/');
        m_path += segment;
    }
    Url build() const;
};

// One round of the loop handles one byte or one run of bytes, and the members hold whatever has
// been recognised so far. A failing state returns at once, so no half-filled Url gets out.
Result<Url> UrlBuilder::parse(std::string_view raw) {
    while (!raw.empty() && is_c0_or_space(raw.front())) {
        raw.remove_prefix(1);
    }
    while (!raw.empty() && is_c0_or_space(raw.back())) {
        raw.remove_suffix(1);
    }
    // Copies only when there is something to remove or repair.
    std::string cleaned;
    std::string_view input = raw;
    unsigned repairs = 0;
    for (char c : raw) {
        repairs |= input_repairs[static_cast<unsigned char>(c)];
    }
    // Tabs and newlines are dropped anywhere, even inside the scheme or host. This comes before
    // the UTF-8 check, because removing a byte can join the two halves of a character.
    if (repairs & RemoveTabOrNewline) {
        cleaned.reserve(raw.size());
        for (char c : raw) {
            if (!is_tab_or_newline(c)) {
                cleaned.push_back(c);
            }
        }
        input = cleaned;
    }
    if ((repairs & CheckUtf8) && !is_valid_utf8(input)) {
        cleaned = utf8_lossy(input);
        input = cleaned;
    }

    State state = State::SchemeStart;
    // The segment being read goes straight into the path after its "/" (the
    // segment buffer of the standard), and is checked for dots once complete.
    std::size_t segment_start = std::string::npos;
    // Does nothing while a segment is open, so the Path state may call it for each run.
    // `segment_start` is the index of the segment's "/", and npos means that none is open.
    auto open_segment = [this, &segment_start] {
        if (segment_start == std::string::npos) {
            segment_start = m_path.size();
            m_path.push_back('/');
        }
    };
    bool at_sign_seen = false;
    bool inside_brackets = false;
    bool password_token_seen = false;
    const auto size = static_cast<std::ptrdiff_t>(input.size());
    // The bytes after `pointer`. The clamp matters at the end of input, where pointer + 1 lies
    // past the size and substr would throw.
    auto remaining = [&input](std::ptrdiff_t pointer) {
        return input.substr(std::min(input.size(), static_cast<std::size_t>(pointer + 1)));
    };
    auto rest_from = [&input](std::ptrdiff_t pointer) {
        return input.substr(static_cast<std::size_t>(pointer));
    };
    // Authority, host and port are plain slices of the input: they are kept as a
    // start index instead of being copied.
    std::ptrdiff_t token_begin = 0;
    // The slice from `token_begin` up to, but not including, `pointer`. States that start a token
    // must set `token_begin` to its first byte.
    auto token = [&input, &token_begin](std::ptrdiff_t pointer) {
        return input.substr(static_cast<std::size_t>(token_begin),
                            static_cast<std::size_t>(pointer - token_begin));
    };
    // The end of the run of bytes from `pointer` that a state treats alike.
    auto run_end = [&input, size](std::ptrdiff_t pointer, const ByteSet& delimiters) {
        while (pointer < size && !delimiters.contains(input[pointer])) {
            ++pointer;
        }
        return pointer;
    };

    // Starts the query or fragment that `c` opens; false when it opens neither.
    auto open_query_or_fragment = [this, &state](int c) {
        if (c == '?') {
            m_query.emplace();
            state = State::Query;
            return true;
        }
        if (c == '#') {
            m_fragment.emplace();
            state = State::Fragment;
            return true;
        }
        return false;
    };

    // The pointer is signed because states set it to -1 to make the increment land on 0. There is
    // no loop condition, as one round has to run at the end of input for the open state to finish
    // its part.
    for (std::ptrdiff_t pointer = 0;; ++pointer) {
        const int c = pointer < size ? static_cast<unsigned char>(input[pointer]) : end_of_input;
        const bool slash_like = c == '/' || (m_special && c == '\\');
        switch (state) {
        case State::SchemeStart:
            state = is_alpha(c) ? State::Scheme : State::NoScheme;
            --pointer;
            break;
        case State::Scheme:
            // The scheme is taken whole: the run of scheme bytes up to a ":".
            pointer = run_end(pointer, scheme_end);
            if (pointer < size && input[pointer] == ':') {
                // The scheme starts at index 0, because SchemeStart consumes nothing.
                set_scheme(input.substr(0, static_cast<std::size_t>(pointer)));
                if (m_scheme == "file") {
                    state = State::File;
                } else if (m_special && m_base != nullptr && m_base->scheme() == m_scheme) {
                    state = State::SpecialRelativeOrAuthority;
                } else if (m_special) {
                    state = State::SpecialAuthoritySlashes;
                } else if (remaining(pointer).starts_with('/')) {
                    state = State::PathOrAuthority;
                    // Skips the slash just seen, so PathOrAuthority looks at the byte after it:
                    // another slash opens an authority, anything else belongs to the path.
                    ++pointer;
                } else {
                    m_opaque_path = true;
                    state = State::OpaquePath;
                }
            } else {
                // No colon ended the run, so this was no scheme. Reading starts again from the
                // first byte, as for "foo/bar".
                state = State::NoScheme;
                pointer = -1;
            }
            break;
        case State::NoScheme:
            // A relative reference needs a base, and an opaque base has no segments to resolve
            // against, so it accepts nothing but a new fragment.
            if (m_base == nullptr || (m_base->has_opaque_path() && c != '#')) {
                return invalid_url();
            }
            if (m_base->has_opaque_path()) {
                set_scheme(m_base->scheme());
                m_path = m_base->path();
                m_opaque_path = true;
                copy_base_query();
                m_fragment.emplace();
                state = State::Fragment;
            } else {
                state = m_base->scheme() == "file" ? State::File : State::Relative;
                --pointer;
            }
            break;
        case State::SpecialRelativeOrAuthority:
            if (c == '/' && remaining(pointer).starts_with('/')) {
                state = State::SpecialAuthorityIgnoreSlashes;
                ++pointer;
            } else {
                state = State::Relative;
                --pointer;
            }
            break;
        case State::PathOrAuthority:
            if (c == '/') {
                state = State::Authority;
                token_begin = pointer + 1;
            } else {
                state = State::Path;
                --pointer;
            }
            break;
        case State::Relative:
            set_scheme(m_base->scheme());
            if (c == '/' || (m_special && c == '\\')) {
                state = State::RelativeSlash;
            } else {
                // Starts from the base and drops what the input replaces. Empty input keeps path
                // and query, "?q" replaces the query, and "c" against "/a/b" shortens the path to
                // "/a", to which Path adds "/c". The base's fragment is never taken over.
                copy_base_authority();
                m_path = m_base->path();
                copy_base_query();
                if (!open_query_or_fragment(c) && c != end_of_input) {
                    m_query.reset();
                    shorten_path();
                    state = State::Path;
                    --pointer;
                }
            }
            break;
        case State::RelativeSlash:
            if (m_special && (c == '/' || c == '\\')) {
                state = State::SpecialAuthorityIgnoreSlashes;
            } else if (c == '/') {
                state = State::Authority;
                token_begin = pointer + 1;
            } else {
                // A single slash keeps the base's authority but leaves m_path empty, so the input
                // supplies the whole path.
                copy_base_authority();
                state = State::Path;
                --pointer;
            }
            break;
        case State::SpecialAuthoritySlashes:
            state = State::SpecialAuthorityIgnoreSlashes;
            if (c == '/' && remaining(pointer).starts_with('/')) {
                ++pointer;
            } else {
                --pointer;
            }
            break;
        case State::SpecialAuthorityIgnoreSlashes:
            if (c != '/' && c != '\\') {
                state = State::Authority;
                token_begin = pointer;
                --pointer;
            }
            break;
        case State::Authority:
            if (c == '@') {
                // Only the last "@" ends the credentials, so an earlier one turns out to be data
                // and is added back encoded. For "a@b@c" the username becomes "a%40b" and the host
                // is "c".
                std::string& target = password_token_seen ? m_password : m_username;
                if (at_sign_seen) {
                    target += "%40";
                }
                at_sign_seen = true;
                std::string_view credentials = token(pointer);
                if (!password_token_seen) {
                    auto colon = credentials.find(':');
                    // Without a colon the length is npos and the whole slice goes to the username.
                    // Only the first colon splits, so later ones belong to the password.
                    percent_encode_append(m_username, credentials.substr(0, colon),
                                          EncodeSet::Userinfo);
                    password_token_seen = colon != std::string_view::npos;
                    credentials = password_token_seen ? credentials.substr(colon + 1) : "";
                }
                percent_encode_append(m_password, credentials, EncodeSet::Userinfo);
                token_begin = pointer + 1;
            } else if (c == end_of_input || slash_like || c == '?' || c == '#') {
                if (at_sign_seen && pointer == token_begin) {
                    return invalid_url();
                }
                // Only now is it known that no further "@" follows, so the pointer returns to the
                // start of the token and the same bytes are read again as host and port.
                pointer = token_begin - 1;
                state = State::Host;
            } else {
                pointer = run_end(pointer, m_special ? special_authority_end : authority_end) - 1;
            }
            break;
        case State::Host: {
            // Colons inside brackets belong to an IPv6 address, as in "[::1]:80", where only the
            // last one starts the port.
            const bool port_follows = c == ':' && !inside_brackets;
            if (port_follows || c == end_of_input || slash_like || c == '?' || c == '#') {
                // Only a non-special URL without a port may have an empty host.
                if (pointer == token_begin && (port_follows || m_special)) {
                    return invalid_url();
                }
                auto host =
                    parse_host(token(pointer), m_special ? HostKind::Domain : HostKind::Opaque);
                if (!host) {
                    return Error{host.error()};
                }
                m_host = std::move(*host);
                if (port_follows) {
                    token_begin = pointer + 1;
                    state = State::Port;
                } else {
                    state = State::PathStart;
                    --pointer;
                }
            } else if (c == '[') {
                inside_brackets = true;
            } else if (c == ']') {
                inside_brackets = false;
            } else {
                // Searches from the next byte, because the current one may be a delimiter itself,
                // such as a colon inside brackets. Starting on it would return the same position
                // and the loop would never advance.
                pointer = run_end(pointer + 1, m_special ? special_host_end : host_end) - 1;
            }
            break;
        }
        case State::Port:
            if (is_digit(c)) {
                break;
            }
            if (c == end_of_input || slash_like || c == '?' || c == '#') {
                std::uint32_t port = 0;
                for (char digit : token(pointer)) {
                    port = port * 10 + static_cast<std::uint32_t>(digit - '0');
                    // Checked after each digit, so the sum cannot overflow: it is at most 65535
                    // before a step and 655359 after it.
                    if (port > std::numeric_limits<std::uint16_t>::max()) {
                        return Error{"invalid URL: port out of range"};
                    }
                }
                if (pointer == token_begin || Url::default_port(m_scheme) == port) {
                    m_port.reset();
                } else {
                    m_port = static_cast<std::uint16_t>(port);
                }
                state = State::PathStart;
                --pointer;
            } else {
                return Error{"invalid URL: invalid port"};
            }
            break;
        case State::File:
            set_scheme("file");
            // A file URL has a host even when it is empty, which is what makes build write the
            // "//".
            m_host.emplace();
            if (c == '/' || c == '\\') {
                state = State::FileSlash;
            } else if (m_base != nullptr && m_base->scheme() == "file") {
                copy_base_host();
                m_path = m_base->path();
                copy_base_query();
                if (!open_query_or_fragment(c) && c != end_of_input) {
                    m_query.reset();
                    // Usually the last base segment gives way to the input. A drive letter
                    // replaces the whole base path, so "D:/x" against "/C:/a" gives "/D:/x".
                    if (!starts_with_windows_drive_letter(rest_from(pointer))) {
                        shorten_path();
                    } else {
                        m_path.clear();
                    }
                    state = State::Path;
                    --pointer;
                }
            } else {
                state = State::Path;
                --pointer;
            }
            break;
        case State::FileSlash:
            if (c == '/' || c == '\\') {
                state = State::FileHost;
                token_begin = pointer + 1;
            } else {
                if (m_base != nullptr && m_base->scheme() == "file") {
                    copy_base_host();
                    std::string_view base_first = first_segment(m_base->path());
                    if (!starts_with_windows_drive_letter(rest_from(pointer)) &&
                        is_normalized_windows_drive_letter(base_first)) {
                        append_segment(base_first);
                    }
                }
                state = State::Path;
                --pointer;
            }
            break;
        case State::FileHost:
            if (c == end_of_input || c == '/' || c == '\\' || c == '?' || c == '#') {
                // Taken before the pointer steps back, as the slice ends at the current byte. The
                // step back lets the next state read the delimiter.
                std::string_view host_text = token(pointer);
                --pointer;
                if (is_windows_drive_letter(host_text)) {
                    // "file://C:/" names a drive, not a host; it becomes the first
                    // path segment.
                    open_segment();
                    // The segment stays open, so the Path state completes it and turns "C|" into
                    // "C:".
                    m_path += host_text;
                    state = State::Path;
                } else if (host_text.empty()) {
                    m_host.emplace();
                    state = State::PathStart;
                } else {
                    auto host = parse_host(host_text, HostKind::Domain);
                    if (!host) {
                        return Error{host.error()};
                    }
                    m_host = *host == "localhost" ? std::string() : std::move(*host);
                    state = State::PathStart;
                }
            }
            break;
        case State::PathStart:
            if (m_special) {
                state = State::Path;
                if (c != '/' && c != '\\') {
                    --pointer;
                }
            } else if (!open_query_or_fragment(c) && c != end_of_input) {
                state = State::Path;
                if (c != '/') {
                    --pointer;
                }
            }
            break;
        case State::Path:
            if (c == end_of_input || slash_like || c == '?' || c == '#') {
                // Opens the segment if no byte has done so, which is how empty segments survive:
                // the end of input after "/a/" adds the final "/".
                open_segment();
                std::string_view segment = std::string_view(m_path).substr(segment_start + 1);
                if (is_double_dot(segment)) {
                    // Removes the ".." itself, then the segment before it: "/a/b/.." is cut to
                    // "/a/b" and then to "/a". If no slash follows, an empty segment is added,
                    // giving "/a/", since the result names a directory.
                    m_path.resize(segment_start);
                    shorten_path();
                    if (!slash_like) {
                        append_segment("");
                    }
                } else if (is_single_dot(segment)) {
                    m_path.resize(segment_start);
                    if (!slash_like) {
                        append_segment("");
                    }
                } else if (m_scheme == "file" && segment_start == 0 &&
                           is_windows_drive_letter(segment)) {
                    // The path begins with "/C|", so index 2 is the bar or colon after the letter.
                    m_path[2] = ':';
                }
                segment_start = std::string::npos;
                // Opens nothing after a slash or at the end of input; after a slash the state
                // stays Path and the next byte starts a new segment.
                open_query_or_fragment(c);
            } else {
                std::ptrdiff_t end =
                    run_end(pointer, m_special ? special_segment_end : segment_end);
                open_segment();
                percent_encode_append(m_path, input.substr(pointer, end - pointer),
                                      EncodeSet::Path);
                pointer = end - 1;
            }
            break;
        case State::OpaquePath:
            if (open_query_or_fragment(c)) {
                break;
            }
            if (c == ' ') {
                // A space right before the query or fragment is escaped, so that
                // the path keeps it when they are removed.
                std::string_view next = remaining(pointer);
                m_path += next.starts_with('?') || next.starts_with('#') ? "%20" : " ";
            } else if (c != end_of_input) {
                percent_encode_append(m_path, rest_from(pointer).substr(0, 1),
                                      EncodeSet::C0Control);
            }
            break;
        case State::Query:
            if (c == '#') {
                m_fragment.emplace();
                state = State::Fragment;
            } else if (c != end_of_input) {
                // Only "#" ends a query, so further "?" and "/" bytes are part of it.
                auto hash = input.find('#', static_cast<std::size_t>(pointer));
                std::ptrdiff_t end =
                    hash == std::string_view::npos ? size : static_cast<std::ptrdiff_t>(hash);
                percent_encode_append(*m_query, input.substr(pointer, end - pointer),
                                      m_special ? EncodeSet::SpecialQuery : EncodeSet::Query);
                pointer = end - 1;
            }
            break;
        case State::Fragment:
            if (c != end_of_input) {
                percent_encode_append(*m_fragment, rest_from(pointer), EncodeSet::Fragment);
                // Leaves the increment to land on the end, so the check below the switch can stop
                // the loop.
                pointer = size - 1;
            }
            break;
        }
        // Tested after the switch: a state that stepped back at the end of input gets another
        // round, so the state it handed over to can still finish.
        if (pointer >= size) {
            break;
        }
    }
    return build();
}

// Writes the parts in URL order and notes their positions. Separators are pushed outside the
// spans, so no part includes its ":", "@", "?" or "#".
Url UrlBuilder::build() const {
    Url url;
    std::string& href = url.m_href;
    // The separators and a five-digit port take at most 13 bytes, so 16 covers them.
    href.reserve(m_scheme.size() + m_username.size() + m_password.size() +
                 (m_host ? m_host->size() : 0) + m_path.size() + (m_query ? m_query->size() : 0) +
                 (m_fragment ? m_fragment->size() : 0) + 16);
    // Records begin and end offsets, for example 0 and 5 for "https". Unlike pointers, they stay
    // correct when the string grows and moves.
    auto append = [&href](std::string_view part) {
        auto begin = static_cast<std::uint32_t>(href.size());
        href += part;
        return Url::Span{begin, static_cast<std::uint32_t>(href.size())};
    };
    auto empty_here = [&href] {
        auto at = static_cast<std::uint32_t>(href.size());
        return Url::Span{at, at};
    };
    url.m_scheme = append(m_scheme);
    href.push_back(':');
    // Default for URLs without credentials: both spans are empty at a position inside the string.
    url.m_username = url.m_password = empty_here();
    if (m_host) {
        href += "//";
        if (!m_username.empty() || !m_password.empty()) {
            url.m_username = append(m_username);
            if (!m_password.empty()) {
                href.push_back(':');
                url.m_password = append(m_password);
            } else {
                url.m_password = empty_here();
            }
            href.push_back('@');
        }
        url.m_host = append(*m_host);
        if (m_port) {
            href.push_back(':');
            href += std::to_string(*m_port);
        }
    } else if (!m_opaque_path && m_path.starts_with("//")) {
        // Keeps a path that starts with an empty segment from reading as a host.
        href += "/.";
    }
    url.m_port = m_port;
    // Follows any "/." written above, so path() returns the path without that prefix.
    url.m_path = append(m_path);
    url.m_opaque_path = m_opaque_path;
    if (m_query) {
        href.push_back('?');
        url.m_query = append(*m_query);
    }
    if (m_fragment) {
        href.push_back('#');
        url.m_fragment = append(*m_fragment);
    }
    return url;
}

Result<Url> Url::parse(std::string_view input, const Url* base) {
    // Checked before any work is done, because the spans store 32-bit offsets.
    if (input.size() > std::numeric_limits<std::uint32_t>::max() / 4) {
        return Error{"invalid URL: too long"};
    }
    return UrlBuilder(base).parse(input);
}

std::optional<std::uint16_t> Url::default_port(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") {
        return 80;
    }
    if (scheme == "https" || scheme == "wss") {
        return 443;
    }
    if (scheme == "ftp") {
        return 21;
    }
    return std::nullopt;
}

std::string_view Url::scheme() const {
    return view(m_scheme);
}
std::string_view Url::username() const {
    return view(m_username);
}
std::string_view Url::password() const {
    return view(m_password);
}
std::optional<std::string_view> Url::host() const {
    return m_host ? std::optional<std::string_view>(view(*m_host)) : std::nullopt;
}
std::optional<std::uint16_t> Url::port() const {
    // Unset for a default port too; callers that need a number combine this with default_port.
    return m_port;
}
std::string_view Url::path() const {
    return view(m_path);
}
std::optional<std::string_view> Url::query() const {
    return m_query ? std::optional<std::string_view>(view(*m_query)) : std::nullopt;
}
std::optional<std::string_view> Url::fragment() const {
    return m_fragment ? std::optional<std::string_view>(view(*m_fragment)) : std::nullopt;
}
bool Url::is_special() const {
    return is_special_scheme(scheme());
}

std::string Url::origin() const {
    std::string_view scheme = this->scheme();
    if (scheme == "blob") {
        // A blob URL carries the origin of the http(s) URL it wraps.
        auto inner = Url::parse(path());
        if (inner && (inner->scheme() == "http" || inner->scheme() == "https")) {
            return inner->origin();
        }
        return "null";
    }
    // A file URL is special but has no origin of its own to compare, so it gives "null" like the
    // non-special schemes.
    if (scheme == "file" || !is_special_scheme(scheme)) {
        return "null";
    }
    std::string out(scheme);
    out += "://";
    out += host().value_or("");
    if (m_port) {
        out.push_back(':');
        out += std::to_string(*m_port);
    }
    return out;
}

} // namespace studio::support
