#include "support/url_host.h"

#include "support/percent_decode.h"
#include "support/percent_encoding.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unicode/uidna.h>

namespace studio::support {
namespace {

Error invalid_host() {
    return Error{"invalid URL: invalid host"};
}

constexpr std::string_view forbidden_host_bytes("\0\t\n\r #/:<>?@[\\]^|", 17);

// Forbidden host bytes, and for domains also C0 controls, "%" and DEL.
constexpr std::array<std::array<bool, 256>, 2> build_forbidden_tables() {
    std::array<std::array<bool, 256>, 2> tables{};
    for (char c : forbidden_host_bytes) {
        tables[0][static_cast<unsigned char>(c)] = true;
        tables[1][static_cast<unsigned char>(c)] = true;
    }
    for (unsigned c = 0; c < 0x20; ++c) {
        tables[1][c] = true;
    }
    tables[1]['%'] = true;
    tables[1][0x7f] = true;
    return tables;
}

constexpr auto forbidden_tables = build_forbidden_tables();

// Each byte's lowercase where a domain may hold the byte as it is, and 0 where it
// may not: non-ASCII bytes and "%" need decoding and IDNA, forbidden bytes an error.
constexpr std::array<char, 256> build_plain_domain_bytes() {
    std::array<char, 256> bytes{};
    for (unsigned c = 0; c < 0x80; ++c) {
        if (!forbidden_tables[1][c]) {
            bool upper = c >= 'A' && c <= 'Z';
            bytes[c] = static_cast<char>(upper ? c + ('a' - 'A') : c);
        }
    }
    return bytes;
}

constexpr auto plain_domain_bytes = build_plain_domain_bytes();

bool is_forbidden_host_byte(unsigned char c) {
    return forbidden_tables[0][c];
}
bool is_forbidden_domain_byte(unsigned char c) {
    return forbidden_tables[1][c];
}

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

void append_lowercase(std::string& out, std::string_view text) {
    std::size_t at = out.size();
    out.resize(at + text.size());
    for (char c : text) {
        out[at++] = ascii_lower(c);
    }
}

int digit_value(char c, int radix) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < radix ? value : -1;
}

// One part of an IPv4 address in decimal, octal ("0" prefix) or hexadecimal
// ("0x" prefix). Values past 2^32 saturate: they are invalid either way.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view input) {
    if (input.empty()) {
        return std::nullopt;
    }
    int radix = 10;
    if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
        input.remove_prefix(2);
        radix = 16;
    } else if (input.size() >= 2 && input[0] == '0') {
        input.remove_prefix(1);
        radix = 8;
    }
    std::uint64_t value = 0;
    for (char c : input) {
        int digit = digit_value(c, radix);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        if (value > 0xffffffffull) {
            value = 0x100000000ull;
        }
    }
    return value;
}

// The last label, ignoring one trailing empty label.
std::string_view last_label(std::string_view domain) {
    if (!domain.empty() && domain.back() == '.') {
        domain.remove_suffix(1);
    }
    auto dot = domain.rfind('.');
    return dot == std::string_view::npos ? domain : domain.substr(dot + 1);
}

bool ends_in_a_number(std::string_view domain) {
    if (domain.empty() || domain == ".") {
        return false;
    }
    std::string_view last = last_label(domain);
    if (last.empty()) {
        return false;
    }
    bool all_digits = true;
    for (char c : last) {
        all_digits = all_digits && c >= '0' && c <= '9';
    }
    return all_digits || parse_ipv4_number(last).has_value();
}

Result<std::string> parse_ipv4(std::string_view input) {
    std::array<std::uint64_t, 4> numbers{};
    std::size_t count = 0;
    if (!input.empty() && input.back() == '.') {
        input.remove_suffix(1);
    }
    while (true) {
        auto dot = input.find('.');
        std::string_view part = input.substr(0, dot);
        if (count == numbers.size()) {
            return invalid_host();
        }
        auto number = parse_ipv4_number(part);
        if (!number) {
            return invalid_host();
        }
        numbers[count++] = *number;
        if (dot == std::string_view::npos) {
            break;
        }
        input.remove_prefix(dot + 1);
    }
    std::uint64_t address = numbers[count - 1];
    if (address >= (1ull << (8 * (5 - count)))) {
        return invalid_host();
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (numbers[i] > 255) {
            return invalid_host();
        }
        address += numbers[i] << (8 * (3 - i));
    }
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((address >> shift) & 0xff);
        if (shift > 0) {
            out.push_back('.');
        }
    }
    return out;
}

Result<std::string> parse_ipv6(std::string_view input) {
    std::array<std::uint16_t, 8> address{};
    std::size_t piece = 0;
    std::optional<std::size_t> compress;
    std::size_t i = 0;
    auto at = [&input](std::size_t index) {
        return index < input.size() ? input[index] : '\0';
    };
    if (at(0) == ':') {
        if (at(1) != ':') {
            return invalid_host();
        }
        i = 2;
        compress = ++piece;
    }
    while (i < input.size()) {
        if (piece == 8) {
            return invalid_host();
        }
        if (input[i] == ':') {
            if (compress) {
                return invalid_host();
            }
            ++i;
            compress = ++piece;
            continue;
        }
        unsigned value = 0;
        std::size_t length = 0;
        while (length < 4 && digit_value(at(i), 16) >= 0) {
            value = value * 16 + static_cast<unsigned>(digit_value(at(i), 16));
            ++i;
            ++length;
        }
        if (at(i) == '.') {
            if (length == 0 || piece > 6) {
                return invalid_host();
            }
            i -= length;
            std::size_t numbers_seen = 0;
            while (i < input.size()) {
                unsigned ipv4_piece = 0;
                bool has_piece = false;
                if (numbers_seen > 0) {
                    if (input[i] == '.' && numbers_seen < 4) {
                        ++i;
                    } else {
                        return invalid_host();
                    }
                }
                if (!(at(i) >= '0' && at(i) <= '9')) {
                    return invalid_host();
                }
                while (at(i) >= '0' && at(i) <= '9') {
                    unsigned number = static_cast<unsigned>(at(i) - '0');
                    if (has_piece && ipv4_piece == 0) {
                        return invalid_host();
                    }
                    ipv4_piece = has_piece ? ipv4_piece * 10 + number : number;
                    has_piece = true;
                    if (ipv4_piece > 255) {
                        return invalid_host();
                    }
                    ++i;
                }
                address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + ipv4_piece);
                ++numbers_seen;
                if (numbers_seen == 2 || numbers_seen == 4) {
                    ++piece;
                }
            }
            if (numbers_seen != 4) {
                return invalid_host();
            }
            break;
        }
        if (at(i) == ':') {
            ++i;
            if (i >= input.size()) {
                return invalid_host();
            }
        } else if (i < input.size()) {
            return invalid_host();
        }
        address[piece++] = static_cast<std::uint16_t>(value);
    }
    if (compress) {
        std::size_t swaps = piece - *compress;
        piece = 7;
        while (piece != 0 && swaps > 0) {
            std::swap(address[piece], address[*compress + swaps - 1]);
            --piece;
            --swaps;
        }
    } else if (piece != 8) {
        return invalid_host();
    }

    // The first longest run of two or more zero pieces is written as "::".
    std::size_t best_start = 8;
    std::size_t best_length = 1;
    for (std::size_t start = 0; start < 8;) {
        std::size_t end = start;
        while (end < 8 && address[end] == 0) {
            ++end;
        }
        if (end - start > best_length) {
            best_start = start;
            best_length = end - start;
        }
        start = end == start ? start + 1 : end;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "[";
    bool ignore0 = false;
    for (std::size_t index = 0; index < 8; ++index) {
        if (ignore0 && address[index] == 0) {
            continue;
        }
        ignore0 = false;
        if (index == best_start) {
            out += index == 0 ? "::" : ":";
            ignore0 = true;
            continue;
        }
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            unsigned nibble = (address[index] >> shift) & 0xf;
            if (nibble != 0 || started || shift == 0) {
                out.push_back(hex[nibble]);
                started = true;
            }
        }
        if (index != 7) {
            out.push_back(':');
        }
    }
    out.push_back(']');
    return out;
}

Result<std::string> parse_opaque_host(std::string_view input) {
    for (char c : input) {
        if (is_forbidden_host_byte(static_cast<unsigned char>(c))) {
            return invalid_host();
        }
    }
    std::string out;
    percent_encode_append(out, input, EncodeSet::C0Control);
    return out;
}

// UTS #46 processing as the URL Standard's "domain to ASCII" asks for it:
// CheckHyphens false, CheckBidi true, CheckJoiners true, UseSTD3ASCIIRules false,
// Transitional_Processing false, VerifyDnsLength false. ICU has no options for
// CheckHyphens and VerifyDnsLength: it always reports those problems, and
// domain_to_ascii ignores them. This is the system ICU, which the web engine
// uses at run time too, so both map a host with the same tables (ICU 72 in
// Debian 12 has those of Unicode 15.0). Opened once; ICU documents the instance
// as safe to use from several threads at once. Null if ICU could not open it, in
// which case every domain that needs it is refused.
const UIDNA* uts46() {
    static const UIDNA* const idna = [] {
        UErrorCode status = U_ZERO_ERROR;
        UIDNA* opened = uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ |
                                            UIDNA_NONTRANSITIONAL_TO_ASCII |
                                            UIDNA_NONTRANSITIONAL_TO_UNICODE,
                                        &status);
        return U_SUCCESS(status) ? opened : nullptr;
    }();
    return idna;
}

// Errors that ICU reports whatever the options, for rules that the URL Standard
// turns off: CheckHyphens (hyphens at the ends of a label or in its third and
// fourth places) and VerifyDnsLength (empty labels, labels over 63 bytes, domains
// over 253). The empty result that VerifyDnsLength would have caught is refused
// by domain_to_ascii itself.
constexpr std::uint32_t ignored_uts46_errors =
    UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4 |
    UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;

bool starts_with_ace_prefix(std::string_view label) {
    return label.size() >= 4 && ascii_lower(label[0]) == 'x' && ascii_lower(label[1]) == 'n' &&
           label[2] == '-' && label[3] == '-';
}

// Whether strictly splitting `domain` on "." gives a label that starts with an
// ASCII case-insensitive "xn--".
bool has_ace_label(std::string_view domain) {
    for (std::size_t start = 0; start <= domain.size();) {
        auto dot = domain.find('.', start);
        if (starts_with_ace_prefix(domain.substr(start, dot - start))) {
            return true;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return false;
}

// Runs one of ICU's UTF-8 IDNA functions into `out`, growing it once if needed.
template <typename Convert>
bool run_icu(Convert convert, std::string_view input, std::string& out, UIDNAInfo& info) {
    if (input.size() > static_cast<std::size_t>(INT32_MAX - 64)) {
        return false;
    }
    const auto length = static_cast<std::int32_t>(input.size());
    out.resize(input.size() + 64);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        info = UIDNA_INFO_INITIALIZER;
        std::int32_t written = convert(uts46(), input.data(), length, out.data(),
                                       static_cast<std::int32_t>(out.size()), &info, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR && attempt == 0 && written > 0) {
            out.resize(static_cast<std::size_t>(written));
            continue;
        }
        if (U_FAILURE(status) || written < 0) {
            return false;
        }
        out.resize(static_cast<std::size_t>(written));
        return true;
    }
    return false;
}

// Two UTS #46 rules for a label of the ToASCII result that starts with "xn--",
// checked here because ICU 72 (UTS #46 for Unicode 15.0) predates them: its
// Punycode must not decode to the empty string or to ASCII only (revision 33; ICU
// 72 happens to refuse these too), and with CheckHyphens false what it decodes to
// must not itself start with "xn--" (revision 31; ICU 72 only reports hyphens in
// the third and fourth places, which CheckHyphens false ignores). ICU checked
// the rest of the label already.
bool ace_label_decodes_validly(std::string_view label) {
    std::string decoded;
    UIDNAInfo info;
    if (!run_icu(uidna_labelToUnicodeUTF8, label, decoded, info)) {
        return false;
    }
    return !decoded.empty() && !is_ascii(decoded) && !starts_with_ace_prefix(decoded);
}

// Domain to ASCII: Unicode ToASCII with the options above, then failure for an
// empty result. An ASCII domain without an "xn--" label is only lowercased: for
// such a domain ToASCII with these options cannot fail and only lowercases. An
// ASCII domain with such a label goes through ToASCII like any other, so that its
// Punycode is checked, as the URL Standard said before June 2026 and as WebKitGTK
// 2.50 does. Since whatwg/url#914 (June 2026) the standard keeps an ASCII domain,
// lowercased, even when ToASCII fails on it; see issue 14 before following it.
Result<std::string> domain_to_ascii(std::string_view domain) {
    std::string out;
    if (is_ascii(domain) && !has_ace_label(domain)) {
        out.reserve(domain.size());
        append_lowercase(out, domain);
    } else {
        UIDNAInfo info;
        if (uts46() == nullptr || !run_icu(uidna_nameToASCII_UTF8, domain, out, info) ||
            (info.errors & ~ignored_uts46_errors) != 0) {
            return invalid_host();
        }
        for (std::size_t start = 0; start <= out.size();) {
            auto dot = out.find('.', start);
            std::string_view label = std::string_view(out).substr(start, dot - start);
            if (starts_with_ace_prefix(label) && !ace_label_decodes_validly(label)) {
                return invalid_host();
            }
            if (dot == std::string::npos) {
                break;
            }
            start = dot + 1;
        }
    }
    if (out.empty()) {
        return invalid_host();
    }
    return out;
}

// The usual host needs no decoding, mapping or checks after lowercasing: one pass
// over it does. Nothing when the host is not that plain, or when it has a label
// starting with "xn--", whose Punycode domain_to_ascii checks.
std::optional<std::string> lowercase_plain_domain(std::string_view input) {
    std::string out(input.size(), '\0');
    for (std::size_t i = 0; i < input.size(); ++i) {
        out[i] = plain_domain_bytes[static_cast<unsigned char>(input[i])];
        if (out[i] == '\0') {
            return std::nullopt;
        }
    }
    for (auto at = out.find("xn--"); at != std::string::npos; at = out.find("xn--", at + 1)) {
        if (at == 0 || out[at - 1] == '.') {
            return std::nullopt;
        }
    }
    return out;
}

Result<std::string> domain_or_ipv4(std::string ascii) {
    if (ends_in_a_number(ascii)) {
        return parse_ipv4(ascii);
    }
    return ascii;
}

} // namespace

Result<std::string> parse_host(std::string_view input, HostKind kind) {
    if (!input.empty() && input.front() == '[') {
        if (input.size() < 2 || input.back() != ']') {
            return invalid_host();
        }
        return parse_ipv6(input.substr(1, input.size() - 2));
    }
    if (kind == HostKind::Opaque) {
        return parse_opaque_host(input);
    }
    if (auto plain = lowercase_plain_domain(input)) {
        return domain_or_ipv4(std::move(*plain));
    }
    Result<std::string> ascii = domain_to_ascii(utf8_lossy(percent_decode(input)));
    if (!ascii) {
        return ascii;
    }
    for (char c : *ascii) {
        if (is_forbidden_domain_byte(static_cast<unsigned char>(c))) {
            return invalid_host();
        }
    }
    return domain_or_ipv4(std::move(*ascii));
}

} // namespace studio::support
