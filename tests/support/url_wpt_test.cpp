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

// The two data files disagree on ASCII domains with an "xn--" label. toascii.json
// expects such a label to be checked as Punycode, as the URL Standard said before
// June 2026 and as the web engine the program runs on (WebKitGTK 2.50) still does. urltestdata.json already follows
// whatwg/url#914 (June 2026), which returns an ASCII domain lowercased whatever
// Unicode ToASCII says of it. This parser checks the label, as toascii.json and
// the engine do; "xn--" cannot pass in both files.
constexpr const char* ascii_ace_label_checked =
    "an ASCII domain whose xn-- label is not valid Punycode fails here, as in WebKitGTK 2.50; "
    "urltestdata.json follows whatwg/url#914, which keeps it";

// UTS #46 CheckBidi: every label of a Bidi domain name must meet all six
// conditions of RFC 5893 section 2, and "1" does not start with an L, R or AL
// character. ICU and WebKitGTK 2.50 refuse the host. The data expects the
// relaxation of RFC 5893 section 3 for a leading label of digits, which the URL
// Standard does not make (whatwg/url#543 discusses it).
constexpr const char* bidi_digit_label =
    "CheckBidi refuses a label starting with a digit in a Bidi domain name";

const std::map<std::string, std::string>& known_url_differences() {
    static const std::map<std::string, std::string> differences = {
        {"http://a.b.c.xn--pokxncvks", ascii_ace_label_checked},
        {"http://10.0.0.xn--pokxncvks", ascii_ace_label_checked},
        {"http://a.b.c.XN--pokxncvks", ascii_ace_label_checked},
        {"http://a.b.c.Xn--pokxncvks", ascii_ace_label_checked},
        {"http://10.0.0.XN--pokxncvks", ascii_ace_label_checked},
        {"http://10.0.0.xN--pokxncvks", ascii_ace_label_checked},
        {"file://xn--/p", ascii_ace_label_checked},
        {"https://xn--/", ascii_ace_label_checked},
    };
    return differences;
}

const std::map<std::string, std::string>& known_host_differences() {
    static const std::map<std::string, std::string> differences = {
        {"1.\u064A", bidi_digit_label}, // U+064A ARABIC LETTER YEH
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
