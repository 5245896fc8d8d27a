/*
 * Runs the `test_channel_stream` command against a fake desktop and looks at what it leaves
 * behind: the answer, the scripts run in the page and the parked messages. `stream` makes one call
 * and returns the first two, while parked messages stay in the store the caller hands in, to be
 * taken out afterwards. The document and the token are shared constants, so the call and the later
 * take name the same page.
 */
#include "commands/test_commands.h"
#include "family_call.h"
#include "tests/platform/fake_web_views.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using nlohmann::json;

struct Stream {
    std::string answer;
    std::vector<std::string> scripts;
};

// The document the calls come from.
const platform::DocumentHandle page_document{platform::WebViewId{1}, platform::DocumentNumber{1}};
constexpr std::string_view page_token = "abc";

// The calling page as the parked messages know it: its document and its token.
bridge::PageTarget page_target() {
    // Static, so the web views outlive each target returned from here, even if the target only
    // refers to them.
    static testing::FakeWebViews web_views;
    return bridge::PageTarget(web_views, page_document, std::string(page_token));
}

// One `test_channel_stream` call with `byte_sizes` as the page writes it: its answer as one text
// (the JSON result, or "error: " and the error text) and every script it ran in the page.
Stream stream(std::string_view byte_sizes, const std::shared_ptr<bridge::ParkedMessages>& parked) {
    auto family = make_test_commands();
    testing::FakeDesktopParts parts;
    // The 1 is the document number in `page_document`, so the page on show is the one the call
    // comes from.
    parts.web_views.show(page_document.web_view, 1);
    platform::Desktop desktop = parts.desktop();
    Stream out;
    out.answer = testing::call_family(
        *family,
        testing::invocation_of(
            "test_channel_stream",
            json{{"channel", "__CHANNEL__:7"},
                 {"messages", json::array()},
                 {"byteSizes", json::parse(byte_sizes)}},
            desktop, {.web_view = page_document.web_view, .token = std::string(page_token)},
            parked));
    out.scripts = parts.web_views.scripts();
    return out;
}

TEST(TestChannelStream, SizesBeyondTheLimitAreRefusedBeforeAnythingIsSent) {
    // The sum is what counts, not a single size: in `[134217728, 1]` both entries are within the
    // limit, but together they make 134217729. The last case adds up to 12884901885, which needs
    // more than 32 bits, so a narrower sum would put a wrong total in the error.
    const struct {
        std::string_view sizes;
        std::uint64_t total;
    } cases[] = {
        {"[4294967295]", 4294967295},
        {"[134217728, 1]", test_stream_byte_limit + 1},
        {"[67108864, 67108864, 1]", test_stream_byte_limit + 1},
        {"[4294967295, 4294967295, 4294967295]", 3 * 4294967295ull},
    };
    for (const auto& c : cases) {
        auto parked = std::make_shared<bridge::ParkedMessages>();
        const Stream result = stream(c.sizes, parked);
        EXPECT_EQ(result.answer,
                  "error: invalid args `byteSizes` for command `test_channel_stream`: the byte "
                  "messages add up to " +
                      std::to_string(c.total) +
                      " bytes, more than the 134217728 a test stream "
                      "may send")
            << c.sizes;
        EXPECT_TRUE(result.scripts.empty()) << c.sizes;
        // Number 0 is where the sending test below finds its large message, so an empty slot here
        // means that the refusal came before parking.
        EXPECT_FALSE(parked->take(0, page_target()).has_value()) << c.sizes;
    }
}

TEST(TestChannelStream, SizesWithinTheLimitAreSent) {
    auto parked = std::make_shared<bridge::ParkedMessages>();
    const Stream result = stream("[3, 5000]", parked);
    EXPECT_EQ(result.answer, "null");
    EXPECT_FALSE(result.scripts.empty());
    // The 5000-byte message is second in the list but is found under 0, so the 3-byte message
    // before it did not take that number.
    const auto large = parked->take(0, page_target());
    ASSERT_TRUE(large.has_value());
    EXPECT_EQ(std::get<bridge::BytesReply>(*large).bytes.size(), 5000u);
}

} // namespace
} // namespace studio::commands
