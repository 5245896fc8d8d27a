/*
 * Checks how a window's configured address becomes the URL it opens, and how a page's URL is then
 * judged local or remote. frontend_base() picks the base from the build section,
 * resolve_start_address() combines it with the window's address, and window_origin() reduces a URL
 * to scheme, host and port. LocalOriginRule is built from the same kind of base and sorts page
 * addresses against it. The tests share one frontend URL that carries a query, which shows where
 * the query is kept and where it is dropped.
 */
#include "context/local_origin_rule.h"
#include "context/start_address.h"

#include <gtest/gtest.h>

namespace studio::context {
namespace {

const std::string kStudio = "https://" STUDIO_HOST;

// Takes only text that parses: a failed expectation does not end the function, and the value is
// read in either case.
support::Url url(std::string_view text) {
    auto parsed = support::Url::parse(text);
    EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error();
    return std::move(parsed).value();
}

support::Url studio_frontend() {
    return url(kStudio + "/?v=3");
}

TEST(FrontendBase, IsTheFrontendLocationOrTheAppSchemeBase) {
    BuildSection remote{.frontend_location = studio_frontend()};
    EXPECT_EQ(frontend_base(remote)->href(), kStudio + "/?v=3");

    // A directory has no URL of its own, so its pages are addressed through the app scheme.
    BuildSection directory{.frontend_location = std::filesystem::path("dist")};
    EXPECT_EQ(frontend_base(directory)->href(), "shell://localhost");
}

TEST(StartAddress, ResolvesEachFormOfAddress) {
    // `index.html` stands for the base itself, so the query `?v=3` survives; plain joining would
    // give `/index.html`. Other paths are joined to the base and lose its query. External and
    // custom URLs ignore the base.
    const struct {
        WebviewAddress address;
        std::string expected;
    } cases[] = {
        {AppPath{"index.html"}, kStudio + "/?v=3"},
        {AppPath{"page.html"}, kStudio + "/page.html"},
        {AppPath{"sub/page.html?x=1"}, kStudio + "/sub/page.html?x=1"},
        {AppPath{"/abs"}, kStudio + "/abs"},
        {ExternalUrl{url("http://example.com/a?b#c")}, "http://example.com/a?b#c"},
        {CustomSchemeUrl{url("custom://thing/path")}, "custom://thing/path"},
    };
    const support::Url base = studio_frontend();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto start = resolve_start_address(c.address, base);
        ASSERT_TRUE(start.ok()) << start.error();
        EXPECT_EQ(start->href(), c.expected);
    }
}

TEST(StartAddress, ReplacesTheLastSegmentOfADeeperBase) {
    // Relative resolution drops everything after the last slash of the base: `/app/main?v=3` loses
    // `main` and the query, leaving `/app/` in front of `page.html`.
    const auto start = resolve_start_address(AppPath{"page.html"}, url(kStudio + "/app/main?v=3"));
    ASSERT_TRUE(start.ok());
    EXPECT_EQ(start->href(), kStudio + "/app/page.html");
}

TEST(StartAddress, RefusesDataAddresses) {
    // An application path that brings its own scheme replaces the base when resolved, so the
    // refusal has to cover paths as well as custom URLs.
    const WebviewAddress addresses[] = {
        CustomSchemeUrl{url("data:text/html,<p>hi</p>")},
        AppPath{"data:text/plain,x"},
    };
    for (const auto& address : addresses) {
        const auto start = resolve_start_address(address, studio_frontend());
        ASSERT_FALSE(start.ok());
        EXPECT_EQ(start.error(),
                  "data URLs are not supported without the `webview-data-url` feature.");
    }
}

TEST(StartAddress, RefusesAPathThatDoesNotResolve) {
    // The leading `//` makes the text a host rather than a path, and the `[` opens an IPv6 address
    // that is never closed.
    const auto start = resolve_start_address(AppPath{"//[bad"}, studio_frontend());
    ASSERT_FALSE(start.ok());
    EXPECT_TRUE(start.error().starts_with("invalid application path \"//[bad\": "))
        << start.error();
}

TEST(WindowOrigin, IsSchemeHostAndExplicitPort) {
    // Port 443 is the default for https and is left out, while 8443 stays. An address without a
    // host has no origin to name and gives the text "null".
    const std::pair<std::string, std::string> cases[] = {
        {kStudio + "/?v=3", kStudio},
        {"https://example.com:8443/a?b#c", "https://example.com:8443"},
        {"https://example.com:443/", "https://example.com"},
        {"http://[::1]:8080/", "http://[::1]:8080"},
        {"shell://localhost/x", "shell://localhost"},
        {"data:text/plain,x", "null"},
        {"mailto:someone@example.com", "null"},
        {"custom:/no-host", "null"},
    };
    for (const auto& [address, origin] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(window_origin(url(address)), origin);
    }
}

TEST(LocalOriginRule, DecidesLocalAndRemotePages) {
    const LocalOriginRule rule(studio_frontend());
    // Scheme, host and effective port must match the base; path, query, fragment and user details
    // do not count. Hosts are compared whole, so a longer name that merely begins with the right
    // one is remote. The app scheme on `localhost` is local beside any such base, whatever its
    // port. Text that is not a URL counts as remote.
    const std::pair<std::string, OriginKind> cases[] = {
        {kStudio + "/", OriginKind::Local},
        {kStudio + "/x", OriginKind::Local},
        {kStudio + "/x?any=query#frag", OriginKind::Local},
        {kStudio, OriginKind::Local},
        {kStudio + ":443/x", OriginKind::Local},
        {"HTTPS://" STUDIO_HOST "/x", OriginKind::Local},
        {"https://user:pw@" STUDIO_HOST "/x", OriginKind::Local},
        {kStudio + ":8443/x", OriginKind::Remote},
        {"http://" STUDIO_HOST "/x", OriginKind::Remote},
        {"https://other.example/x", OriginKind::Remote},
        {"https://" STUDIO_HOST ".evil.example/", OriginKind::Remote},
        {"shell://localhost", OriginKind::Local},
        {"shell://localhost/index.html?x#y", OriginKind::Local},
        {"shell://localhost:9000/", OriginKind::Local},
        {"shell://other/", OriginKind::Remote},
        {"shell://localhostevil/", OriginKind::Remote},
        {"not a url", OriginKind::Remote},
        {"", OriginKind::Remote},
        {"data:text/html,hi", OriginKind::Remote},
    };
    for (const auto& [address, kind] : cases) {
        SCOPED_TRACE(address);
        EXPECT_EQ(rule.kind_of(address), kind);
    }
}

TEST(LocalOriginRule, KeepsTheAddressOfRemotePagesOnly) {
    const LocalOriginRule rule(studio_frontend());
    const PageOrigin local = rule.classify(kStudio + "/x");
    EXPECT_EQ(local.kind, OriginKind::Local);
    // The address is kept just for remote pages, so code that reads it has to look at the kind
    // first.
    EXPECT_TRUE(local.address.empty());

    const PageOrigin remote = rule.classify("https://other.example/x");
    EXPECT_EQ(remote.kind, OriginKind::Remote);
    EXPECT_EQ(remote.address, "https://other.example/x");
}

TEST(LocalOriginRule, WithTheAppSchemeAsBaseOnlyItsPagesAreLocal) {
    const LocalOriginRule rule(url("shell://localhost"));
    EXPECT_EQ(rule.kind_of("shell://localhost/a"), OriginKind::Local);
    // The frontend host has no standing of its own: it is local only when the rule was built with
    // it as base.
    EXPECT_EQ(rule.kind_of(kStudio + "/"), OriginKind::Remote);
}

} // namespace
} // namespace studio::context
