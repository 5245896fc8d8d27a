/*
 * Builds a complete HTML page as one string, from a reason, an address and a window style. The
 * reason picks a heading and a sentence, the host goes into the sentence, and a single pass puts
 * all values into the template. Each value is made fit for its place before that pass: text and
 * the link are passed through html_text, while colours and the font name are filtered for CSS and
 * the size becomes a whole number. The pass itself checks nothing, so a new slot needs its value
 * prepared in offline_page.
 */
#include "shell/offline_page.h"

#include "support/html_text.h"

#include <cmath>
#include <utility>
#include <vector>

namespace studio::shell {

namespace {

// Both texts are plain, not HTML; offline_page escapes them after the host has been put in.
struct Wording {
    const char* heading;
    // "{host}" stands for the unreachable host.
    const char* detail;
};

Wording wording(Unreachable why) {
    switch (why) {
    case Unreachable::NoNetwork:
        return {"No network connection",
                "This computer is not connected to a network, so {host} cannot be reached."};
    case Unreachable::NameNotFound:
        return {"The address cannot be found",
                "The name {host} could not be looked up. The network may be down, or the name "
                "may be wrong."};
    case Unreachable::NoAnswer:
        return {"The studio is not answering",
                "{host} did not answer. It may be down for a moment, or the network may be "
                "blocking it."};
    case Unreachable::NotSecure:
        return {"The connection is not secure",
                "The certificate of {host} could not be verified, so the connection was closed "
                "before anything was sent."};
    case Unreachable::LoadFailed:
        return {"The page cannot be shown",
                "Something went wrong while loading a page from {host}."};
    }
    // Reached only by a value outside the enumeration; the page then has an empty heading and
    // detail but still its Retry link.
    return {"", ""};
}

std::string detail_text(const char* pattern, const std::string& host) {
    std::string text = pattern;
    // Only the first "{host}" is replaced, and each detail above has exactly one. The 6 is the
    // length of that marker.
    if (const auto at = text.find("{host}"); at != std::string::npos)
        text.replace(at, 6, host);
    return text;
}

// A family name goes into a CSS string inside a style element, where HTML escapes do not
// apply; only the characters that font names are made of are kept.
std::string css_font_family(const std::string& family) {
    // Quotes, semicolons, angle brackets and non-ASCII bytes fall away, so the name cannot end the
    // CSS string or the style element. For example, Noto"Sans; becomes NotoSans.
    std::string kept;
    for (const char c : family) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
        if (plain)
            kept += c;
    }
    // The generic family follows the name, so text still shows in a sans-serif font when the named
    // one is not installed.
    return kept.empty() ? "sans-serif" : "\"" + kept + "\", sans-serif";
}

// The colours are the shell's own "rgb(...)" or "#rrggbb" texts; anything else falls back.
std::string css_colour(const std::string& colour, const char* fallback) {
    // This checks characters, not the form of the colour: "rgb(1, 2, 3)" and "#f6f5f4" pass, but
    // "#F6F5F4" gets the fallback because upper-case letters are not in the set.
    for (const char c : colour) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '#' ||
                           c == 'r' || c == 'g' || c == 'b' || c == '(' || c == ')' || c == ',' ||
                           c == '.' || c == ' ';
        if (!plain)
            return fallback;
    }
    return colour.empty() ? fallback : colour;
}

// Slot names must match the list in offline_page, and one name may appear several times, as
// heading and text do. Every "{{" has its closing "}}", which fill relies on; the single braces of
// the CSS are left alone.
constexpr const char* page_template = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>{{heading}}</title>
<style>
html, body { height: 100%; margin: 0; }
body { display: flex; align-items: center; justify-content: center; background: {{background}};
  color: {{text}}; font-family: {{font_family}}; font-size: {{font_points}}pt; cursor: default; user-select: none; }
main { max-width: 34em; padding: 2em; text-align: center; }
h1 { font-size: 1.5em; font-weight: 600; margin: 0 0 0.7em; }
p { margin: 0 0 1em; line-height: 1.5; }
.hint { font-size: 0.9em; opacity: 0.7; margin-top: 1.5em; }
.retry { display: inline-block; padding: 0.45em 1.8em; border-radius: 6px; background: {{accent}};
  color: {{accent_text}}; font-weight: 600; text-decoration: none; }
.retry:focus { outline: 2px solid {{text}}; outline-offset: 2px; }
</style></head>
<body><main>
<h1>{{heading}}</h1>
<p class="detail">{{detail}}</p>
<a class="retry" href="{{retry_address}}">Retry</a>
<p class="hint">The studio opens by itself as soon as the network is back.</p>
</main></body></html>
)";

// The template with each "{{name}}" slot replaced by its value; values are never scanned again.
std::string fill(std::string_view text,
                 const std::vector<std::pair<std::string_view, std::string>>& slots) {
    // Values go straight to the output while the search moves on through the template only, so a
    // "{{" inside a value stays as plain text.
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find("{{", at);
        if (open == std::string_view::npos)
            break;
        const auto close = text.find("}}", open);
        // In "a{{text}}b" open is 1 and close is 7, so the name is the 4 characters from 3, and
        // the search goes on at 9, the "b".
        const auto name = text.substr(open + 2, close - open - 2);
        out.append(text.substr(at, open - at));
        // A name without an entry in the list adds nothing, so its slot simply disappears from the
        // page.
        for (const auto& [slot, value] : slots)
            if (slot == name)
                out += value;
        at = close + 2;
    }
    out.append(text.substr(at));
    return out;
}

// Whole points: the desktop's sizes are whole, and this text does not depend on the locale.
std::string points(double value) {
    // The range is tested before rounding: 10.5 gives 11 and 99.6 gives 100, while 0.6, 100 and
    // NaN all get the default 11.
    return std::to_string(value >= 1 && value < 100 ? std::lround(value) : 11L);
}

} // namespace

std::string offline_page(Unreachable why, const support::Url& address, const PageStyle& style) {
    // A default style supplies the replacement for each colour that is refused, so the fallbacks
    // stay equal to the defaults in PageStyle.
    const PageStyle fallback;
    const auto words = wording(why);
    // An address without a host leaves an empty place in the sentence.
    const std::string host(address.host().value_or(""));
    // The host is put into the sentence before html_text runs, so both are escaped together and
    // only once.
    return fill(page_template,
                {{"heading", support::html_text(words.heading)},
                 {"detail", support::html_text(detail_text(words.detail, host))},
                 {"background", css_colour(style.background, fallback.background.c_str())},
                 {"text", css_colour(style.text, fallback.text.c_str())},
                 {"accent", css_colour(style.accent, fallback.accent.c_str())},
                 {"accent_text", css_colour(style.accent_text, fallback.accent_text.c_str())},
                 {"font_family", css_font_family(style.font_family)},
                 {"font_points", points(style.font_points)},
                 {"retry_address", support::html_text(address.href())}});
}

} // namespace studio::shell
