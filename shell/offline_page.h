#pragma once

#include "support/url.h"

#include <string>

namespace studio::shell {

// Why an address could not be reached, in the terms the person at the window can act on.
enum class Unreachable { NoNetwork, NameNotFound, NoAnswer, NotSecure, LoadFailed };

// The look of the window around the web view, so that the program's own page reads as part of
// the window rather than as a web page. Colours are CSS colour texts made by the shell; the
// font family comes from the desktop's settings and is filtered before use.
struct PageStyle {
    std::string background = "#f6f5f4";
    std::string text = "#2e3436";
    std::string accent = "#3584e4";
    std::string accent_text = "#ffffff";
    std::string font_family = "sans-serif";
    double font_points = 11;
};

// The program's own page for an address it could not reach: what failed in plain words and a
// Retry link back to `address`. It runs no script of its own.
std::string offline_page(Unreachable why, const support::Url& address, const PageStyle& style);

} // namespace studio::shell
