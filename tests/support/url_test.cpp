#include "support/url.h"

#include <gtest/gtest.h>

namespace studio::support {
namespace {

TEST(UrlTest, ExposesTheComponentsOfAPageAddress) {
    auto url = Url::parse("HTTPS://user:pw@Studio.Tolvenique.IO:8443/projects/42?v=3#top");
    ASSERT_TRUE(url.ok()) << url.error();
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
    auto empty = Url::parse("https://a.test/?#");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->query(), "");
    EXPECT_EQ(empty->fragment(), "");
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
    EXPECT_EQ(url->origin(), "null");
}

TEST(UrlTest, ResolvesAgainstABase) {
    auto base = Url::parse("https://studio.tolvenique.io/a/b/c?q");
    ASSERT_TRUE(base.ok());
    auto url = Url::parse("../%2e/d?x#y", &base.value());
    ASSERT_TRUE(url.ok());
    EXPECT_EQ(url->href(), "https://studio.tolvenique.io/a/d?x#y");
    EXPECT_EQ(Url::parse("", &base.value())->href(), "https://studio.tolvenique.io/a/b/c?q");
}

TEST(UrlTest, RejectsBadInputWithAnError) {
    for (const char* input : {"", "no-scheme", "https://", "http://a b/", "http://[::1/",
                              "http://host:65536/", "http://1.2.3.4.5/", "https://x@/"}) {
        auto url = Url::parse(input);
        EXPECT_FALSE(url.ok()) << input;
        if (!url.ok()) {
            EXPECT_TRUE(url.error().starts_with("invalid URL")) << url.error();
        }
    }
}

TEST(UrlTest, KnowsTheDefaultPorts) {
    EXPECT_EQ(Url::default_port("http"), 80);
    EXPECT_EQ(Url::default_port("https"), 443);
    EXPECT_EQ(Url::default_port("ws"), 80);
    EXPECT_EQ(Url::default_port("wss"), 443);
    EXPECT_EQ(Url::default_port("ftp"), 21);
    EXPECT_EQ(Url::default_port("file"), std::nullopt);
    EXPECT_EQ(Url::default_port("tolvenique"), std::nullopt);
}

} // namespace
} // namespace studio::support
