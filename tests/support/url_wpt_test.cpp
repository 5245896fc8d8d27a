#include "support/url.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace studio::support {
namespace {

using nlohmann::json;

json load(const std::string& name) {
    std::ifstream file(std::string(STUDIO_TEST_DATA_DIR) + "/wpt-url/" + name);
    return json::parse(file, nullptr, /*allow_exceptions=*/false);
}

// Cases this parser answers differently, with the reason. Keyed by input.
// libidn2 checks labels against IDNA2008 (RFC 5892) on top of the UTS #46 mapping;
// UTS #46 alone accepts symbols and punctuation that IDNA2008 disallows, and its
// newer tables accept or ignore some code points libidn2's tables disallow.
constexpr const char* idna2008_symbol = "libidn2 rejects a symbol IDNA2008 disallows";
constexpr const char* libidn2_tables = "libidn2's IDNA tables disallow a code point UTS #46 allows";
constexpr const char* libidn2_ignored = "UTS #46 ignores the code point; libidn2 disallows it";

const std::map<std::string, std::string>& known_url_differences() {
    static const std::map<std::string, std::string> differences = {
        {"ftp://%e2%98%83", idna2008_symbol}, // U+2603 SNOWMAN
        {"https://%e2%98%83", idna2008_symbol},
    };
    return differences;
}

const std::map<std::string, std::string>& known_host_differences() {
    static const std::map<std::string, std::string> differences = {
        {"a\u2020--", idna2008_symbol}, // U+2020 DAGGER
        {"-\u2020", idna2008_symbol},
        {"x01234567890123456789012345678901234567890123456789012345678901\u2020", idna2008_symbol},
        {"www.lookout\u2027net", idna2008_symbol}, // U+2027 HYPHENATION POINT
        {"\u2665.net", idna2008_symbol},           // U+2665 BLACK HEART SUIT
        {"\u04C0.com", libidn2_tables},            // U+04C0 CYRILLIC LETTER PALOCHKA
        {"\U0002F868.com", libidn2_tables},        // a CJK compatibility ideograph
        {"\u2183.com", libidn2_tables},            // U+2183 ROMAN NUMERAL REVERSED ONE HUNDRED
        {"look\u180Eout.net", libidn2_ignored},    // U+180E MONGOLIAN VOWEL SEPARATOR
        {"look\u206Bout.net", libidn2_ignored},    // U+206B ACTIVATE SYMMETRIC SWAPPING
    };
    return differences;
}

std::string with_prefix(std::string_view prefix, std::optional<std::string_view> part) {
    if (!part || part->empty()) {
        return "";
    }
    return std::string(prefix) + std::string(*part);
}

// The getters of the URL interface, derived from the parsed record.
std::map<std::string, std::string> url_getters(const Url& url) {
    std::string port = url.port() ? std::to_string(*url.port()) : "";
    std::string hostname(url.host().value_or(""));
    return {
        {"href", url.href()},
        {"origin", url.origin()},
        {"protocol", std::string(url.scheme()) + ":"},
        {"username", std::string(url.username())},
        {"password", std::string(url.password())},
        {"host", port.empty() ? hostname : hostname + ":" + port},
        {"hostname", hostname},
        {"port", port},
        {"pathname", std::string(url.path())},
        {"search", with_prefix("?", url.query())},
        {"hash", with_prefix("#", url.fragment())},
    };
}

// Returns a description of every mismatch of one case; empty when it passes.
std::string check_url_case(const json& test) {
    const std::string input = test.at("input").get<std::string>();
    std::optional<Result<Url>> base;
    if (test.contains("base") && test.at("base").is_string()) {
        base.emplace(Url::parse(test.at("base").get<std::string>()));
    }
    const bool expect_failure = test.value("failure", false);
    if (base && !base->ok()) {
        return expect_failure ? "" : "base " + test.at("base").dump() + " failed to parse";
    }
    auto url = Url::parse(input, base ? &base->value() : nullptr);
    if (expect_failure) {
        return url ? "parsed as " + url->href() + " but should fail" : "";
    }
    if (!url) {
        return "failed: " + url.error();
    }
    std::ostringstream out;
    for (const auto& [name, actual] : url_getters(*url)) {
        if (test.contains(name) && test.at(name).get<std::string>() != actual) {
            out << name << " is \"" << actual << "\", expected \""
                << test.at(name).get<std::string>() << "\"; ";
        }
    }
    if (out.tellp() > 0 && base) {
        out << "with base " << test.at("base").dump();
    }
    return out.str();
}

// Hosts go through the parser as "https://<input>/x", as the URL interface sees them.
std::string check_host_case(const json& test) {
    const std::string input = test.at("input").get<std::string>();
    auto url = Url::parse("https://" + input + "/x");
    const json& expected = test.at("output");
    if (expected.is_null()) {
        return url ? "parsed with host " + std::string(url->host().value_or("")) : "";
    }
    if (!url) {
        return "failed: " + url.error() + ", expected " + expected.dump();
    }
    if (url->host() != expected.get<std::string>() || url->path() != "/x") {
        return "host is " + std::string(url->host().value_or("")) + ", expected " + expected.dump();
    }
    return "";
}

// Runs `check` on every case of a data file and returns how many passed. A known
// difference must still differ, so that the list does not outlive its reason.
template <typename Check>
int check_every_case(const std::string& file, const std::map<std::string, std::string>& known,
                     Check check) {
    const json cases = load(file);
    EXPECT_TRUE(cases.is_array()) << file;
    int passed = 0;
    for (const json& test : cases) {
        if (!test.is_object()) {
            continue;
        }
        const std::string input = test.at("input").get<std::string>();
        const std::string mismatch = check(test);
        if (known.contains(input)) {
            EXPECT_NE(mismatch, "") << "known difference now passes: " << input;
        } else if (mismatch.empty()) {
            ++passed;
        } else {
            ADD_FAILURE() << "input \"" << input << "\": " << mismatch;
        }
    }
    return passed;
}

TEST(UrlWptTest, EveryParsingCaseMatches) {
    RecordProperty("passed",
                   check_every_case("urltestdata.json", known_url_differences(), check_url_case));
}

TEST(UrlWptTest, EveryHostToAsciiCaseMatches) {
    RecordProperty("passed",
                   check_every_case("toascii.json", known_host_differences(), check_host_case));
}

} // namespace
} // namespace studio::support
