/*
 * Checks the encoder against known texts of each padding length and against input whose output
 * runs through all 64 characters.
 */
#include "support/base64.h"

#include <gtest/gtest.h>

#include <vector>

namespace studio::support {
namespace {

// Starts from a non-empty string, so an encoder that overwrote its target instead of appending
// would fail.
std::string base64_of(std::string_view text) {
    std::string out = "prefix:";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    append_base64(out, {data, text.size()});
    return out;
}

// One byte left over gives two characters and "==", two give three and "=": "foob" is "Zm9v" for
// "foo", then "Yg==".
TEST(Base64, EncodesTheRfcVectorsAfterWhatIsThere) {
    const struct {
        std::string_view text;
        std::string_view encoded;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64_of(c.text), "prefix:" + std::string(c.encoded)) << c.text;
    }
}

TEST(Base64, UsesTheWholeAlphabet) {
    // 48 bytes are 384 bits, or 64 groups of six, so no padding follows.
    std::vector<std::uint8_t> bytes = {0x00, 0x10, 0x83, 0x10, 0x51, 0x87, 0x20, 0x92, 0x8b,
                                       0x30, 0xd3, 0x8f, 0x41, 0x14, 0x93, 0x51, 0x55, 0x97,
                                       0x61, 0x96, 0x9b, 0x71, 0xd7, 0x9f, 0x82, 0x18, 0xa3,
                                       0x92, 0x59, 0xa7, 0xa2, 0x9a, 0xab, 0xb2, 0xdb, 0xaf,
                                       0xc3, 0x1c, 0xb3, 0xd3, 0x5d, 0xb7, 0xe3, 0x9e, 0xbb,
                                       0xf3, 0xdf, 0xbf};
    std::string out;
    append_base64(out, bytes);
    EXPECT_EQ(out, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

} // namespace
} // namespace studio::support
