/*
 * Checks the page shown when the studio cannot be reached. offline_page takes the reason, the
 * address and a PageStyle: the reason picks heading and detail, the address supplies the host name
 * and the Retry link, and the style supplies colours and font. The tests search the finished HTML
 * for fragments, including input that tries to break out of its attribute or style rule.
 */
#include "shell/offline_page.h"

#include <gtest/gtest.h>

namespace studio::shell {
namespace {

// For addresses known to parse, since the result is unwrapped without a check.
support::Url url(const char* text) {
    return support::Url::parse(text).value();
}

TEST(OfflinePage, SaysWhatFailedAndLinksBackToTheAddress) {
    const struct {
        Unreachable why;
        const char* heading;
        // Matched as a fragment, so the page's sentence may go on after it, as the certificate
        // entry leaves open.
        const char* detail;
    } cases[] = {
        {Unreachable::NoNetwork, "No network connection",
         "This computer is not connected to a network, so studio.tolvenique.io cannot be "
         "reached."},
        {Unreachable::NameNotFound, "The address cannot be found",
         "The name studio.tolvenique.io could not be looked up."},
        {Unreachable::NoAnswer, "The studio is not answering",
         "studio.tolvenique.io did not answer."},
        {Unreachable::NotSecure, "The connection is not secure",
         "The certificate of studio.tolvenique.io could not be verified"},
        {Unreachable::LoadFailed, "The page cannot be shown",
         "Something went wrong while loading a page from studio.tolvenique.io."},
    };
    for (const auto& c : cases) {
        const auto page = offline_page(c.why, url("https://studio.tolvenique.io/?v=3"), {});
        EXPECT_NE(page.find(std::string("<h1>") + c.heading + "</h1>"), std::string::npos)
            << c.heading;
        EXPECT_NE(page.find(c.detail), std::string::npos) << c.heading;
        EXPECT_NE(
            page.find("<a class=\"retry\" href=\"https://studio.tolvenique.io/?v=3\">Retry</a>"),
            std::string::npos)
            << c.heading;
        EXPECT_EQ(page.find("<script"), std::string::npos) << c.heading;
    }
}

TEST(OfflinePage, TextFromOutsideCannotLeaveItsPlace) {
    // The address comes from a page's navigation; a desktop font name and colours are system
    // settings, trusted no more than a page.
    PageStyle style;
    // Letters and spaces survive and the rest is dropped. The quote, semicolon and brace vanish
    // but their two spaces stay, which gives "Sans  stylescriptxscript" inside the quotes of the
    // rule.
    style.font_family = "Sans\"; } </style><script>x()</script>";
    style.background = "red; background-image: url(https://elsewhere/)";
    style.font_points = 1e9;
    const auto page =
        offline_page(Unreachable::NoAnswer,
                     url("https://studio.tolvenique.io/?q='><script>x()</script>&b=1"), style);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("elsewhere"), std::string::npos);
    // The quote and angle brackets appear percent-encoded and the ampersand as an entity, so the
    // query cannot end the attribute.
    EXPECT_NE(
        page.find(
            "href=\"https://studio.tolvenique.io/?q=%27%3E%3Cscript%3Ex()%3C/script%3E&amp;b=1\""),
        std::string::npos);
    EXPECT_NE(page.find("font-family: \"Sans  stylescriptxscript\", sans-serif;"),
              std::string::npos);
    // A value that is no plain colour is replaced as a whole rather than trimmed to "red", and the
    // absurd font size gives way to 11pt.
    EXPECT_NE(page.find("background: #f6f5f4;"), std::string::npos);
    EXPECT_NE(page.find("font-size: 11pt;"), std::string::npos);
}

TEST(OfflinePage, TakesTheWindowsColoursAndFont) {
    PageStyle style{"rgb(36, 36, 36)",    "rgb(255, 255, 255)", "rgb(21, 83, 158)",
                    "rgb(255, 255, 255)", "Cantarell",          10.6};
    const auto page =
        offline_page(Unreachable::NoNetwork, url("https://studio.tolvenique.io/"), style);
    // Colours in rgb() form pass unchanged, and the size of 10.6 points appears as a whole number.
    for (const char* rule : {"background: rgb(36, 36, 36);", "color: rgb(255, 255, 255);",
                             "background: rgb(21, 83, 158);",
                             "font-family: \"Cantarell\", sans-serif;", "font-size: 11pt;"})
        EXPECT_NE(page.find(rule), std::string::npos) << rule;
}

} // namespace
} // namespace studio::shell
