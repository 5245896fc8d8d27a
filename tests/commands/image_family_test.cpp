/*
 * Calls the image commands and the `close` command over one fake desktop and compares the text of
 * each answer. An image made by `new` is known to the caller only by the number in the answer,
 * which the tests pass on as `rid`. Both families reach the same resource tables through the
 * desktop, so an id made by one can be closed by the other. Tests about lifetime hold weak
 * pointers, so that only the tables keep the images alive.
 */
#include "commands/image_family.h"
#include "commands/resources_family.h"
#include "family_call.h"
#include "platform/image.h"

#include <gtest/gtest.h>

namespace studio::commands {
namespace {

using nlohmann::json;

class ImageFamilyTest : public ::testing::Test {
  protected:
    // The default sender is web view 1 with the label "main", so images land in that web view's
    // table unless a test names another sender.
    std::string image(std::string command, json body, const testing::Sender& sender = {}) {
        return testing::call_family(*m_image, std::move(command), std::move(body), m_desktop,
                                    sender);
    }
    // `rid` is JSON text that is parsed here, so the answer of `new` can be handed on unchanged,
    // and "-1" becomes the integer -1.
    std::string close(std::string rid, const testing::Sender& sender = {}) {
        return testing::call_family(*m_resources, "close", json{{"rid", json::parse(rid)}},
                                    m_desktop, sender);
    }
    std::string new_image(std::vector<std::uint8_t> rgba, std::uint32_t width,
                          std::uint32_t height) {
        return image("new", {{"rgba", rgba}, {"width", width}, {"height", height}});
    }

    testing::FakeDesktopParts m_parts;
    // Must stand below m_parts: members are initialised in the order of their declaration, and the
    // desktop is made from the parts.
    platform::Desktop m_desktop = m_parts.desktop();
    std::unique_ptr<bridge::CommandFamily> m_image = make_image_family();
    std::unique_ptr<bridge::CommandFamily> m_resources = make_resources_family();
};

TEST_F(ImageFamilyTest, NewSizeRgbaCloseThenTheIdIsInvalid) {
    const std::string id = new_image({1, 2, 3, 255}, 1, 1);
    ASSERT_TRUE(json::parse(id).is_number_unsigned()) << id;
    // The answers are compared as text, so the order of the members, width before height, counts
    // too.
    EXPECT_EQ(image("size", {{"rid", json::parse(id)}}), R"({"width":1,"height":1})");
    EXPECT_EQ(image("rgba", {{"rid", json::parse(id)}}), "[1,2,3,255]");
    EXPECT_EQ(close(id), "null");
    const std::string invalid = "error: The resource id " + id + " is invalid.";
    EXPECT_EQ(image("size", {{"rid", json::parse(id)}}), invalid);
    EXPECT_EQ(image("rgba", {{"rid", json::parse(id)}}), invalid);
    // Closing an id a second time is an error, not a silent null.
    EXPECT_EQ(close(id), invalid);
}

TEST_F(ImageFamilyTest, PixelsAreKeptExactlyAsReceived) {
    std::vector<std::uint8_t> every_value(256);
    for (std::size_t i = 0; i < every_value.size(); ++i) {
        every_value[i] = static_cast<std::uint8_t>(i);
    }
    // The byte count is not compared with the size.
    const std::string id = new_image(every_value, 4096, 1);
    // Dumping the same vector gives the compact array text that `rgba` answers, from 0 up to 255,
    // so a changed or lost byte shows.
    EXPECT_EQ(image("rgba", {{"rid", json::parse(id)}}), json(every_value).dump());
    // At four bytes a pixel this size would need 16384 bytes, yet 256 were accepted and the size
    // is still answered as given.
    EXPECT_EQ(image("size", {{"rid", json::parse(id)}}), R"({"width":4096,"height":1})");
    EXPECT_EQ(image("rgba", {{"rid", json::parse(new_image({}, 0, 0))}}), "[]");
}

TEST_F(ImageFamilyTest, BadArgumentsChangeNothing) {
    // One argument is wrong in each row, and the message names it. 256 is one more than a byte
    // holds, and 4294967296, which is 2^32, is one more than the largest u32.
    const std::vector<std::pair<json, std::string>> table = {
        {{{"rgba", {0, 256}}, {"width", 1}, {"height", 1}},
         "invalid args `rgba` for command `new`: invalid value: integer `256`, expected u8"},
        {{{"rgba", {-1}}, {"width", 1}, {"height", 1}},
         "invalid args `rgba` for command `new`: invalid value: integer `-1`, expected u8"},
        {{{"rgba", "abcd"}, {"width", 1}, {"height", 1}},
         "invalid args `rgba` for command `new`: invalid type: string \"abcd\", expected a "
         "sequence"},
        {{{"rgba", {1}}, {"width", 4294967296}, {"height", 1}},
         "invalid args `width` for command `new`: invalid value: integer `4294967296`, expected "
         "u32"},
        {{{"rgba", {1}}, {"width", 1}},
         "invalid args `height` for command `new`: command new missing required key height"},
        {{{"rgba", {1}}, {"width", 1.5}, {"height", 1}},
         "invalid args `width` for command `new`: invalid type: floating point `1.5`, expected "
         "u32"},
    };
    for (const auto& [body, expected] : table) {
        EXPECT_EQ(image("new", body), "error: " + expected) << body;
    }
    // A string of digits is not converted to a number; `rid` has to be a JSON integer.
    EXPECT_EQ(image("size", {{"rid", "1"}}),
              "error: invalid args `rid` for command `size`: invalid type: string \"1\", "
              "expected u32");
    EXPECT_EQ(close("-1"), "error: invalid args `rid` for command `close`: invalid value: "
                           "integer `-1`, expected u32");
    // Nothing was added by any of the failed calls.
    EXPECT_EQ(m_desktop.resources.web_view(platform::WebViewId{1})->close(platform::ResourceId{0}),
              false);
}

TEST_F(ImageFamilyTest, DecodingIsNotBuiltIn) {
    for (const char* command : {"from_bytes", "from_path"}) {
        EXPECT_EQ(image(command, {{"bytes", {1, 2}}, {"path", "/x.png"}}),
                  "error: image decoding is not built in: `" + std::string(command) +
                      "` needs image format support (PNG or ICO) that this program was built "
                      "without")
            << command;
    }
}

TEST_F(ImageFamilyTest, ImagesBelongToTheSendersWebView) {
    // Shares the window label with the default sender, so the web view is what keeps the two
    // apart.
    const testing::Sender other{
        .window_label = "main", .webview_label = "other", .web_view = platform::WebViewId{2}};
    const std::string id = new_image({9, 9, 9, 9}, 1, 1);
    EXPECT_EQ(image("size", {{"rid", json::parse(id)}}, other),
              "error: The resource id " + id + " is invalid.");
    // The refused close must leave the image where it is, which the next line shows: its owner can
    // still close it.
    EXPECT_EQ(close(id, other), "error: The resource id " + id + " is invalid.");
    EXPECT_EQ(close(id), "null");
}

// Something a page holds that is not an image, in the window's or the application's table.
class NotAnImage final : public platform::Resource {};

TEST_F(ImageFamilyTest, CloseSearchesTheWebViewTheWindowAndTheApplication) {
    auto in_window = m_desktop.resources.window("main")->add(std::make_shared<NotAnImage>());
    auto in_application = m_desktop.resources.application()->add(std::make_shared<NotAnImage>());
    // Adding may yield no id, so both results are checked before they are dereferenced.
    ASSERT_TRUE(in_window && in_application);
    const std::string window_id = std::to_string(static_cast<std::uint32_t>(*in_window));
    const std::string application_id = std::to_string(static_cast<std::uint32_t>(*in_application));
    // Only images are images, wherever they live.
    EXPECT_EQ(image("size", {{"rid", json::parse(window_id)}}),
              "error: The resource id " + window_id + " is invalid.");
    // Web view 1 never held these two, so `close` has to go on to the window's table and then to
    // the application's.
    EXPECT_EQ(close(window_id), "null");
    EXPECT_EQ(close(application_id), "null");
    EXPECT_EQ(close(application_id), "error: The resource id " + application_id + " is invalid.");
}

TEST_F(ImageFamilyTest, ReleasingTheWebViewsTableReleasesItsImages) {
    std::weak_ptr<platform::Image> kept;
    const std::string id = new_image({1, 2, 3, 4}, 1, 1);
    // The pointer from `get` ends with this statement. After it the test has no share in the
    // image, and `kept` expires once the table lets go.
    kept = m_desktop.resources.web_view(platform::WebViewId{1})
               ->get<platform::Image>(
                   platform::ResourceId{static_cast<std::uint32_t>(std::stoul(id))});
    ASSERT_FALSE(kept.expired());
    m_desktop.resources.release_web_view(platform::WebViewId{1});
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(image("size", {{"rid", json::parse(id)}}),
              "error: The resource id " + id + " is invalid.");
}

// Run under AddressSanitizer by scripts/test: every image made and closed is freed, and the
// ones left open go with their table.
TEST_F(ImageFamilyTest, TenThousandImagesMadeAndClosedLeaveNothing) {
    // 64 bytes are exactly 4 by 4 pixels of four bytes.
    const std::vector<std::uint8_t> pixels(64, 7);
    for (int i = 0; i < 10000; ++i) {
        const std::string id = new_image(pixels, 4, 4);
        ASSERT_EQ(close(id), "null") << i;
    }
    std::vector<std::weak_ptr<platform::Image>> left_open;
    auto table = m_desktop.resources.web_view(platform::WebViewId{1});
    for (int i = 0; i < 100; ++i) {
        const std::string id = new_image(pixels, 4, 4);
        left_open.push_back(table->get<platform::Image>(
            platform::ResourceId{static_cast<std::uint32_t>(std::stoul(id))}));
    }
    // Gives up the test's own hold on the table first, so that nothing here can keep the images
    // alive past the release.
    table.reset();
    m_desktop.resources.release_all();
    for (const auto& image : left_open) {
        EXPECT_TRUE(image.expired());
    }
}

} // namespace
} // namespace studio::commands
