/*
 * Checks Url::parse, the parts it exposes, resolution against a base and the default ports. The
 * UrlHostTest cases feed tables of hosts through expect_hosts, which parses each one inside a full
 * https URL and compares the ASCII host or expects a failure. ICU is called directly in one test
 * only, to learn which Unicode version its tables follow.
 */
#include "support/url.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unicode/uchar.h>
#include <vector>

namespace studio::support {
namespace {

TEST(UrlTest, ExposesTheComponentsOfAPageAddress) {
    auto url = Url::parse("HTTPS://user:pw@Studio.Tolvenique.IO:8443/projects/42?v=3#top");
    ASSERT_TRUE(url.ok()) << url.error();
    // Scheme and host are lowercased. Port 8443 stays, in the origin too, because it is not the
    // https default.
    EXPECT_EQ(url->href(), "https://user:pw@studio.tolvenique.io:8443/projects/42?v=3#top");
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->username(), "user");
    EXPECT_EQ(url->password(), "pw");
    EXPECT_EQ(url->host(), "studio.tolvenique.io");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/projects/42");
    EXPECT_EQ(url->query(), "v=3");
    EXPECT_EQ(url->fragment(), "top");
    EXPECT_TRUE(url->is_special());
    EXPECT_FALSE(url->has_opaque_path());
    EXPECT_EQ(url->origin(), "https://studio.tolvenique.io:8443");
}

TEST(UrlTest, TellsAbsentFromEmptyParts) {
    // A bare "?" or "#" makes the part present but empty, which is distinct from the nullopt
    // expected below.
    auto empty = Url::parse("https://a.test/?#");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->query(), "");
    EXPECT_EQ(empty->fragment(), "");
    // 443 is the default for https, so the parser drops it: port() is nullopt and the origin shows
    // no port.
    auto absent = Url::parse("https://a.test:443/");
    ASSERT_TRUE(absent.ok());
    EXPECT_EQ(absent->query(), std::nullopt);
    EXPECT_EQ(absent->fragment(), std::nullopt);
    EXPECT_EQ(absent->port(), std::nullopt);
    EXPECT_EQ(absent->origin(), "https://a.test");
}

TEST(UrlTest, OpaqueUrlsHaveNoHostAndANullOrigin) {
    auto url = Url::parse("mailto:someone@example.com");
    ASSERT_TRUE(url.ok());
    EXPECT_EQ(url->host(), std::nullopt);
    EXPECT_TRUE(url->has_opaque_path());
    EXPECT_FALSE(url->is_special());
    EXPECT_EQ(url->path(), "someone@example.com");
    // The origin is the four-letter string "null", not an absent value.
    EXPECT_EQ(url->origin(), "null");
}

TEST(UrlTest, ResolvesAgainstABase) {
    auto base = Url::parse("https://studio.tolvenique.io/a/b/c?q");
    ASSERT_TRUE(base.ok());
    // The last segment of the base path is dropped, leaving /a/b/. Then ".." removes b, "%2e"
    // counts as a single dot and changes nothing, and d is appended, giving /a/d. The query x
    // replaces q.
    auto url = Url::parse("../%2e/d?x#y", &base.value());
    ASSERT_TRUE(url.ok());
    EXPECT_EQ(url->href(), "https://studio.tolvenique.io/a/d?x#y");
    EXPECT_EQ(Url::parse("", &base.value())->href(), "https://studio.tolvenique.io/a/b/c?q");
}

TEST(UrlTest, RejectsBadInputWithAnError) {
    // The first two have no scheme and no base to take one from. 65536 is one above the highest
    // port, and a host whose last part is a number must be a valid IPv4 address, which five parts
    // are not.
    for (const char* input : {"", "no-scheme", "https://", "http://a b/", "http://[::1/",
                              "http://host:65536/", "http://1.2.3.4.5/", "https://x@/"}) {
        auto url = Url::parse(input);
        EXPECT_FALSE(url.ok()) << input;
        // EXPECT_FALSE does not stop the test, so error() is read only when the parse did fail.
        if (!url.ok()) {
            EXPECT_TRUE(url.error().starts_with("invalid URL")) << url.error();
        }
    }
}

// Domain to ASCII is UTS #46 with CheckHyphens false, CheckBidi true, CheckJoiners
// true, UseSTD3ASCIIRules false, Transitional_Processing false and VerifyDnsLength
// false. Each row is a host and what it becomes; an empty expectation means failure.
struct HostCase {
    const char* rule;
    // Both views only borrow their text, so strings built at run time must outlive the call to
    // expect_hosts.
    std::string_view input;
    std::string_view host;
};

// Checks are non-fatal, so one bad row does not hide the ones after it. The rule text serves only
// to label a failure.
void expect_hosts(const std::vector<HostCase>& cases) {
    for (const auto& [rule, input, host] : cases) {
        auto url = Url::parse("https://" + std::string(input) + "/x");
        if (host.empty()) {
            EXPECT_FALSE(url.ok()) << rule << ": " << input << " parsed as " << url->href();
        } else if (!url.ok()) {
            ADD_FAILURE() << rule << ": " << input << " failed: " << url.error();
        } else {
            EXPECT_EQ(url->host(), host) << rule << ": " << input;
        }
    }
}

TEST(UrlHostTest, CheckJoinersAllowsAJoinerOnlyWhereItsContextSaysSo) {
    // The last row writes a lone ZWNJ as Punycode: the label is decoded and meets the same context
    // check as the raw character.
    expect_hosts({
        {"ZWJ after a virama", "\u0915\u094D\u200D\u0937", "xn--11b2ezcw70k"},
        {"ZWJ after a letter", "a\u200Db", ""},
        {"ZWNJ between dual-joining letters", "\u0628\u200C\u0628", "xn--ngba799q"},
        {"ZWNJ at the start of a label", "\u200Cx", ""},
        {"ZWNJ alone, as Punycode", "xn--0ug", ""},
    });
}

TEST(UrlHostTest, CheckBidiHoldsEveryLabelOfABidiDomainToRfc5893) {
    // One right-to-left character anywhere makes the whole domain Bidi, so "a-" passes beside "b"
    // but fails beside U+05D0. The escapes take exactly four hex digits, so a digit or letter
    // right after them is a separate character.
    expect_hosts({
        {"RTL label and LTR label", "\u05D0\u05D1.com", "xn--4dbc.com"},
        {"RTL label with an L character", "\u05D0a", ""},
        {"RTL label ending in a European digit", "\u05D01", "xn--1-zhc"},
        {"RTL label with both European and Arabic digits", "\u0627\u0661\u0031", ""},
        {"label starting with a digit in a Bidi domain", "\u05D0.1a", ""},
        {"LTR label ending in a hyphen in a Bidi domain", "a-.\u05D0", ""},
        {"the same label outside a Bidi domain", "a-.b", "a-.b"},
    });
}

TEST(UrlHostTest, CheckHyphensIsOffButPunycodeLabelsAreChecked) {
    expect_hosts({
        {"leading and trailing hyphens", "-\u00E9-", "xn-----bja"},
        {"hyphens in the third and fourth places", "ab--\u00E9", "xn--ab---epa"},
        {"A-label, prefix in capitals", "XN--9CA.Example", "xn--9ca.example"},
        {"xn-- label with a non-ASCII code point", "xn--ab--\u00E9", ""},
        {"Punycode that decodes to another xn-- label", "xn--xn--a--gua.pt", ""},
        {"Punycode that decodes to ASCII only", "xn--abc-.example", ""},
        {"Punycode that decodes to a disallowed code point", "xn--a.example", ""},
    });
}

TEST(UrlHostTest, VerifyDnsLengthIsOffButAnEmptyResultFails) {
    std::string e_acute_70;
    for (int i = 0; i < 70; ++i) {
        e_acute_70 += "\u00E9";
    }
    // The first U+00E9 encodes as "9ca" and each of the other 69 adds one "a", so the label has 4
    // + 3 + 69 = 76 bytes, above the DNS limit of 63.
    const std::string punycode_76 = "xn--9ca" + std::string(69, 'a');
    const std::string long_domain = std::string(300, 'a') + ".\u00E9";
    const std::string long_domain_ascii = std::string(300, 'a') + ".xn--9ca";
    // U+00AD maps to nothing. Alone it leaves an empty host, which fails, but with a dot after it
    // "." remains and is accepted.
    expect_hosts({
        {"A-label over 63 bytes", e_acute_70, punycode_76},
        {"domain over 253 bytes", long_domain, long_domain_ascii},
        {"empty label", "\u00E9..b", "xn--9ca..b"},
        {"trailing dot", "\u00E9.", "xn--9ca."},
        {"only ignored code points", "\u00AD", ""},
        {"ignored code points, then a dot", "\u00AD.", "."},
    });
}

TEST(UrlHostTest, AcceptsSymbolsThatIdna2008Disallows) {
    // U+3002 maps to a dot and so separates labels. U+FF0F maps to "/" only after the host has
    // been split off, so it fails as a forbidden character instead of starting the path.
    expect_hosts({
        {"U+2615 HOT BEVERAGE", "\u2615.example", "xn--53h.example"},
        {"U+00A1 INVERTED EXCLAMATION MARK", "\u00A1", "xn--7a"},
        {"fullwidth letters and ideographic full stop", "\uFF21\uFF22\u3002c", "ab.c"},
        {"mapped to a forbidden domain code point", "a\uFF0Fb", ""},
    });
}

// The IDNA mapping tables are those of the system ICU, which the web engine uses
// too, so that both map a host the same way. UTS #46 for Unicode 15.1 and later
// maps U+1E9E LATIN CAPITAL LETTER SHARP S to U+00DF; before, to "ss" (ICU 72, in
// Debian 12, has Unicode 15.0).
TEST(UrlHostTest, MapsCapitalSharpSAsTheIcuTablesDo) {
    UVersionInfo unicode{};
    u_getUnicodeVersion(unicode);
    // 15.0 gives false; 15.1 and 16.0 give true, the latter through the first comparison whatever
    // its minor number.
    const bool unicode_15_1 = unicode[0] > 15 || (unicode[0] == 15 && unicode[1] >= 1);
    expect_hosts({
        {"U+1E9E", "\u1E9E.com", unicode_15_1 ? "xn--zca.com" : "ss.com"},
        {"U+00DF", "\u00DF.com", "xn--zca.com"},
    });
}

TEST(UrlTest, KnowsTheDefaultPorts) {
    EXPECT_EQ(Url::default_port("http"), 80);
    EXPECT_EQ(Url::default_port("https"), 443);
    EXPECT_EQ(Url::default_port("ws"), 80);
    EXPECT_EQ(Url::default_port("wss"), 443);
    EXPECT_EQ(Url::default_port("ftp"), 21);
    // The file scheme has no default port, and an unknown scheme gives the same nullopt.
    EXPECT_EQ(Url::default_port("file"), std::nullopt);
    EXPECT_EQ(Url::default_port("tolvenique"), std::nullopt);
}

} // namespace
} // namespace studio::support
