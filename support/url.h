#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/result.h"

namespace studio::support {

// A parsed URL following the WHATWG URL Standard. Immutable once parsed; the
// components are kept serialised, as the standard's getters return them.
class Url {
  public:
    // Parses `input` against an optional base. The error text names the failure
    // (for example "invalid URL").
    static Result<Url> parse(std::string_view input, const Url* base = nullptr);

    // The default port of a special scheme ("http" 80, "https" 443, "ws" 80,
    // "wss" 443, "ftp" 21); nothing for "file" and non-special schemes.
    static std::optional<std::uint16_t> default_port(std::string_view scheme);

    const std::string& href() const { return m_href; }
    // Scheme without the trailing ":".
    std::string_view scheme() const;
    std::string_view username() const;
    std::string_view password() const;
    // Serialised host (IPv6 in brackets); nothing when the URL has no host.
    std::optional<std::string_view> host() const;
    // The port when the URL names one that is not the scheme's default.
    std::optional<std::uint16_t> port() const;
    // Serialised path ("pathname").
    std::string_view path() const;
    bool has_opaque_path() const { return m_opaque_path; }
    // Query without the leading "?"; nothing when absent (an empty query is "").
    std::optional<std::string_view> query() const;
    // Fragment without the leading "#"; nothing when absent.
    std::optional<std::string_view> fragment() const;
    bool is_special() const;
    // The serialised origin ("null" for opaque origins).
    std::string origin() const;

    bool operator==(const Url& other) const { return m_href == other.m_href; }

  private:
    // All components are offsets into m_href so that a Url is one allocation.
    std::string m_href;
    struct Span {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    Span m_scheme, m_username, m_password, m_path;
    std::optional<Span> m_host, m_query, m_fragment;
    std::optional<std::uint16_t> m_port;
    bool m_opaque_path = false;

    std::string_view view(Span span) const {
        return std::string_view(m_href).substr(span.begin, span.end - span.begin);
    }
    friend class UrlBuilder;
};

} // namespace studio::support
