/*
 * Checks how a request address under the app's own scheme becomes a response: the path is taken
 * out of the address, looked up among the embedded assets and answered with a body, a type and
 * headers. The first tests use an empty asset set, so the error text reveals the path that was
 * worked out. The later ones use a small set to check the fallbacks of the lookup and the headers
 * of a found asset.
 */
#include "context/app_scheme.h"

#include <gtest/gtest.h>

namespace studio::context {
namespace {

// The macro has to be a string literal, because the two texts are joined at compile time.
const std::string kOrigin = "https://" STUDIO_HOST;
using Headers = std::vector<std::pair<std::string, std::string>>;

// Headers are a list of pairs, so a name can occur twice; counting shows a duplicate that a lookup
// would hide.
std::size_t count_headers(const SchemeResponse& response, std::string_view name) {
    return static_cast<std::size_t>(
        std::count_if(response.headers.begin(), response.headers.end(),
                      [name](const auto& header) { return header.first == name; }));
}

TEST(AppScheme, AnswersEveryRequestWithAnErrorWhenNothingIsEmbedded) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"shell://localhost/", "asset not found: index.html"},
        {"shell://localhost", "asset not found: index.html"},
        {"shell://localhost/a%20b/", "asset not found: a b"},
        {"shell://localhost/a/b.js", "asset not found: a/b.js"},
        {"shell://localhost/page?x=/etc#frag", "asset not found: page"},
        {"shell://localhost/#/route", "asset not found: index.html"},
        {"shell://localhost/%FF%2F", "asset not found: \xEF\xBF\xBD/"},
        {"shell://localhost//", "asset not found: "},
        {"shell://localhost///x", "asset not found: //x"},
        {"shell://other/page.html", "asset not found: index.html"},
        {"https://elsewhere/page.html", "asset not found: index.html"},
        {"", "asset not found: index.html"},
    };
    for (const auto& [address, body] : cases) {
        SCOPED_TRACE(address);
        const SchemeResponse response =
            handle_app_scheme_request(address, kOrigin, AssetSet{}, SecuritySettings{});
        EXPECT_EQ(response.status, 500);
        EXPECT_EQ(response.body.view(), body);
        EXPECT_EQ(response.headers, (Headers{{"Content-Type", "text/plain"},
                                             {"Access-Control-Allow-Origin", kOrigin}}));
    }
}

TEST(AppScheme, AllowsExactlyTheWindowOriginEvenWithConfiguredHeaders) {
    SecuritySettings security;
    security.response_headers = Headers{{"X-Test", "1"}};
    const SchemeResponse response =
        handle_app_scheme_request("shell://localhost/", "null", AssetSet{}, security);
    EXPECT_EQ(count_headers(response, "Access-Control-Allow-Origin"), 1u);
    // The origin passed in is written as it is, even the text `null`, and comes after the
    // configured headers.
    EXPECT_EQ(response.headers.back().second, "null");
}

// The guide and the script both hold the byte `\xff`, which is not valid UTF-8. This shows that
// pages are repaired as text while other assets keep their bytes.
constexpr AssetEntry kAssets[] = {
    {"/docs/index.html", "<p>docs</p>"},
    {"/guide.html", "<p>guide\xff</p>"},
    {"/index.html", "<p>home</p>"},
    {"/script.js", "let x = '\xff';"},
};
const AssetSet kSet(kAssets, {}, {});

// The first hit wins: `/guide` is found as `/guide.html`, `/docs/` as `/docs/index.html`, and
// `/missing` ends at the root `/index.html`. A missing page is thus answered with the home page,
// not with an error, as long as the root index exists.
TEST(AssetLookup, TriesThePathThenHtmlThenIndexThenTheRootIndex) {
    const struct {
        std::string_view path;
        std::string_view body;
        std::string_view mime;
    } cases[] = {
        {"/script.js", "let x = '\xff';", "text/javascript"},
        {"/guide", "<p>guide\xEF\xBF\xBD</p>", "text/html"},
        {"/docs/", "<p>docs</p>", "text/html"},
        {"/missing", "<p>home</p>", "text/html"},
        {"", "<p>home</p>", "text/html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto asset = lookup_asset(kSet, c.path);
        ASSERT_TRUE(asset.ok()) << asset.error();
        EXPECT_EQ(asset->bytes, c.body);
        EXPECT_EQ(asset->mime_type, c.mime);
    }
}

TEST(AppScheme, ServesAFoundAssetWithItsType) {
    SecuritySettings security;
    security.response_headers = Headers{{"X-Frame-Options", "DENY"}};
    // The query must not become part of the asset's path, or `/script.js` would not be found and
    // the home page would be served in its place.
    const SchemeResponse response =
        handle_app_scheme_request("shell://localhost/script.js?v=1", kOrigin, kSet, security);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.view(), "let x = '\xff';");
    EXPECT_EQ(response.headers, (Headers{{"X-Frame-Options", "DENY"},
                                         {"Access-Control-Allow-Origin", kOrigin},
                                         {"Content-Type", "text/javascript"}}));
}

TEST(AssetSet, AnEmptySetFindsNothing) {
    const AssetSet empty;
    EXPECT_FALSE(empty.find("/index.html"));
    EXPECT_TRUE(empty.global_hashes().empty());
    EXPECT_TRUE(empty.page_hashes("/index.html").empty());
    // The key has exactly one slash added when the path lacks it; a path that already starts with
    // one is left alone.
    EXPECT_EQ(asset_key("a/b"), "/a/b");
    EXPECT_EQ(asset_key("/a"), "/a");
}

} // namespace
} // namespace studio::context
