/*
 * Checks how CommandArguments turns the values of a request body into typed C++ values, and the
 * text a failure carries. required fails when the key is missing, whereas optional then succeeds
 * with nullopt; a value that is present goes through the converter for the requested type. Each
 * error names the key and the command first and then gives the reason. A body of raw bytes has no
 * keys, so even optional fails on it.
 */
#include "bridge/command_arguments.h"

#include <gtest/gtest.h>

namespace studio::bridge {
namespace {

using nlohmann::json;

TEST(CommandArguments, ReadsTypedValuesByKey) {
    // Values are looked up by name, so the member extra, which nobody asks for, does no harm.
    Body body = json::parse(
        R"({"s":"x","b":true,"n":1.5,"u":4294967295,"j":{"a":[1]},"list":["a","b"],
            "bytes":[0,255],"c":"__CHANNEL__:+7","null":null,"extra":1})");
    CommandArguments arguments("cmd", body);
    EXPECT_EQ(*arguments.required<std::string>("s"), "x");
    EXPECT_TRUE(*arguments.required<bool>("b"));
    EXPECT_EQ(*arguments.required<double>("n"), 1.5);
    EXPECT_EQ(*arguments.required<std::uint32_t>("u"), 4294967295u);
    EXPECT_EQ(*arguments.required<json>("j"), json::parse(R"({"a":[1]})"));
    EXPECT_EQ(*arguments.required<std::vector<std::string>>("list"),
              (std::vector<std::string>{"a", "b"}));
    // An array of numbers reads as bytes; 0 and 255 are the ends of a byte's range.
    EXPECT_EQ(*arguments.required<Bytes>("bytes"), (Bytes{0, 255}));
    // The id after the prefix may carry a plus, so +7 gives 7.
    EXPECT_EQ(arguments.required<ChannelReference>("c")->id, 7u);
    // The star opens the Result, not the optional inside it: a missing key and a null are both
    // successes that hold nullopt.
    EXPECT_EQ(*arguments.optional<std::string>("missing"), std::nullopt);
    EXPECT_EQ(*arguments.optional<std::string>("null"), std::nullopt);
    EXPECT_EQ(*arguments.optional<std::string>("s"), "x");
}

struct Failure {
    std::string body;
    std::string key;
    std::string text;
};

class ArgumentFailures : public ::testing::TestWithParam<Failure> {};

// Every row asks for a std::uint32_t from a command named title, so the expected texts differ only
// through the body and the key.
TEST_P(ArgumentFailures, CarryTheInvalidArgsText) {
    const Failure& failure = GetParam();
    Body body = json::parse(failure.body);
    CommandArguments arguments("title", body);
    Result<std::uint32_t> number = arguments.required<std::uint32_t>(failure.key);
    ASSERT_FALSE(number);
    EXPECT_EQ(number.error(), failure.text);
}

// A body that is not an object, such as [1], is treated as lacking the key, while null is a value
// of the wrong type. Numbers fail in two ways: -1 and 4294967296 are integers out of range and
// give "invalid value", but 1.5 gives "invalid type". An empty key has a text of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentFailures,
    ::testing::Values(
        Failure{"{}", "rid",
                "invalid args `rid` for command `title`: command title missing "
                "required key rid"},
        Failure{"[1]", "rid",
                "invalid args `rid` for command `title`: command title missing "
                "required key rid"},
        Failure{R"({"rid":-1})", "rid",
                "invalid args `rid` for command `title`: invalid value: integer `-1`, expected "
                "u32"},
        Failure{R"({"rid":4294967296})", "rid",
                "invalid args `rid` for command `title`: invalid value: integer `4294967296`, "
                "expected u32"},
        Failure{R"({"rid":1.5})", "rid",
                "invalid args `rid` for command `title`: invalid type: floating point `1.5`, "
                "expected u32"},
        Failure{R"({"rid":"1"})", "rid",
                "invalid args `rid` for command `title`: invalid type: string \"1\", expected "
                "u32"},
        Failure{R"({"rid":null})", "rid",
                "invalid args `rid` for command `title`: invalid type: null, expected u32"},
        Failure{"{}", "",
                "invalid args `` for command `title`: command title has an argument "
                "with no name with a non-optional value"}));

TEST(CommandArguments, UnsignedNumbersBuiltInCodeReadAsParsedOnes) {
    // The parser keeps 7 unsigned; a value built in code may hold it signed.
    Body body = json{{"rid", 7}, {"negative", -7}};
    CommandArguments arguments("title", body);
    EXPECT_EQ(*arguments.required<std::uint32_t>("rid"), 7u);
    // Accepting signed storage must not let a negative number through, so -7 is still refused by
    // its value.
    EXPECT_EQ(arguments.required<std::uint32_t>("negative").error(),
              "invalid args `negative` for command `title`: invalid value: integer `-7`, "
              "expected u32");
}

TEST(CommandArguments, BytesBodyHasNoKeys) {
    Body body = Bytes{1, 2};
    CommandArguments arguments("new", body);
    // In a JSON object a missing path would give nullopt. Here the whole body has the wrong form,
    // so optional reports an error rather than an absent value.
    EXPECT_EQ(arguments.optional<std::string>("path").error(),
              "invalid args `path` for command `new`: command new expected a value for key path "
              "but the IPC call used a bytes payload");
}

TEST(CommandArguments, ConverterMessagesForOtherTypes) {
    Body body = json::parse(R"({"s":5,"b":"x","list":["a",1],"c":"__CHANNEL__:x","m":{}})");
    CommandArguments arguments("c", body);
    EXPECT_EQ(arguments.required<std::string>("s").error(),
              "invalid args `s` for command `c`: invalid type: integer `5`, expected a string");
    EXPECT_EQ(arguments.required<bool>("b").error(),
              "invalid args `b` for command `c`: invalid type: string \"x\", expected a boolean");
    // The text describes the element that failed, the number 1, and not the list around it.
    EXPECT_EQ(arguments.required<std::vector<std::string>>("list").error(),
              "invalid args `list` for command `c`: invalid type: integer `1`, expected a string");
    EXPECT_EQ(arguments.required<ChannelReference>("c").error(),
              "invalid args `c` for command `c`: invalid channel value `__CHANNEL__:x`, expected "
              "a string in the `__CHANNEL__:ID` format");
    // Messages use their own type names: an object is called a map and a double f64.
    EXPECT_EQ(arguments.required<double>("m").error(),
              "invalid args `m` for command `c`: invalid type: map, expected f64");
}

TEST(ChannelReference, Forms) {
    // 0 and 4294967295 are the lowest and highest ids. The number must fill the rest of the text,
    // so an empty id, a trailing space or a second plus fails, and the prefix is matched with its
    // case.
    EXPECT_EQ(parse_channel_reference("__CHANNEL__:0")->id, 0u);
    EXPECT_EQ(parse_channel_reference("__CHANNEL__:4294967295")->id, 4294967295u);
    for (std::string_view bad : {"__CHANNEL__:", "__CHANNEL__:-1", "__CHANNEL__:4294967296",
                                 "__CHANNEL__:1 ", "__channel__:1", "1", "__CHANNEL__:++1"}) {
        EXPECT_FALSE(parse_channel_reference(bad)) << bad;
    }
}

} // namespace
} // namespace studio::bridge
