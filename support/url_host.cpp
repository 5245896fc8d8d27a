#include "support/url_host.h"

#include "support/percent_decode.h"
#include "support/percent_encoding.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <idn2.h>
#include <optional>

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

bool starts_with_ace_prefix(std::string_view label) {
    return label.size() >= 4 && ascii_lower(label[0]) == 'x' && ascii_lower(label[1]) == 'n' &&
           label[2] == '-' && label[3] == '-';
}

// Length of the label separator at `pos`: "." or one of the three full stops
// that IDNA mapping turns into ".".
std::size_t separator_length(std::string_view text, std::size_t pos) {
    if (text[pos] == '.') {
        return 1;
    }
    std::string_view rest = text.substr(pos);
    for (std::string_view stop : {"\u3002", "\uFF0E", "\uFF61"}) {
        if (rest.starts_with(stop)) {
            return stop.size();
        }
    }
    return 0;
}

// One label that is not plain ASCII (or is an A-label to check), through libidn2's
// UTS #46 non-transitional processing.
bool label_to_ascii(std::string& out, std::string label) {
    // libidn2 maps U+1E9E LATIN CAPITAL LETTER SHARP S to "ss" even in
    // non-transitional processing; UTS #46 maps it to U+00DF.
    for (std::size_t pos = label.find("\u1E9E"); pos != std::string::npos;
         pos = label.find("\u1E9E", pos)) {
        label.replace(pos, 3, "\u00DF");
    }
    char* ascii = nullptr;
    int rc = idn2_lookup_u8(reinterpret_cast<const std::uint8_t*>(label.c_str()),
                            reinterpret_cast<std::uint8_t**>(&ascii), IDN2_NONTRANSITIONAL);
    if (rc != IDN2_OK) {
        return false;
    }
    out += ascii;
    idn2_free(ascii);
    return true;
}

// Domain to ASCII. ASCII domains are only lowercased; otherwise each label is
// processed on its own, so that ASCII labels keep the URL rules (hyphens
// anywhere, no DNS length limits) that libidn2 would otherwise enforce.
Result<std::string> domain_to_ascii(std::string_view domain) {
    std::string out;
    out.reserve(domain.size());
    if (is_ascii(domain)) {
        append_lowercase(out, domain);
        return out;
    }
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= domain.size();) {
        std::size_t separator = pos < domain.size() ? separator_length(domain, pos) : 1;
        if (separator == 0) {
            ++pos;
            continue;
        }
        std::string_view label = domain.substr(start, pos - start);
        if (is_ascii(label) && !starts_with_ace_prefix(label)) {
            append_lowercase(out, label);
        } else if (!label_to_ascii(out, std::string(label))) {
            return invalid_host();
        }
        if (pos < domain.size()) {
            out.push_back('.');
        }
        pos += separator;
        start = pos;
    }
    if (out.empty()) {
        return invalid_host();
    }
    return out;
}

// The usual host needs no decoding, mapping or checks after lowercasing: one pass
// over it does. Nothing when the host is not that plain.
std::optional<std::string> lowercase_plain_domain(std::string_view input) {
    std::string out(input.size(), '\0');
    for (std::size_t i = 0; i < input.size(); ++i) {
        out[i] = plain_domain_bytes[static_cast<unsigned char>(input[i])];
        if (out[i] == '\0') {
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
