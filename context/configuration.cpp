/*
 * Assembles the program's settings record from values fixed at compile time. build_configuration
 * fills the sections as locals, checks both addresses by parsing them, and then moves everything
 * into a Configuration through its private constructor. The first address that fails to parse ends
 * the build, so no partly filled record gets out.
 */
#include "context/configuration.h"

namespace studio::context {

namespace {

// STUDIO_HOST must be a string literal macro, since it is joined to its neighbours by literal
// concatenation.
constexpr std::string_view kStudioAddress = "https://" STUDIO_HOST "/";
constexpr std::string_view kFrontendLocation = "https://" STUDIO_HOST "/?v=3";

Result<support::Url> parse_address(std::string_view text, std::string_view setting) {
    auto url = support::Url::parse(text);
    if (!url) {
        return Error{"invalid " + std::string(setting) + " \"" + std::string(text) +
                     "\": " + url.error()};
    }
    return url;
}

} // namespace

std::string_view pattern_name(Pattern pattern) {
    switch (pattern) {
    case Pattern::Brownfield:
        return "brownfield";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

Configuration::Configuration(Identity identity, AppSection app, BuildSection build,
                             PackagingSection packaging, PluginSettings plugins)
    : m_identity(std::move(identity)), m_app(std::move(app)), m_build(std::move(build)),
      m_packaging(std::move(packaging)), m_plugins(std::move(plugins)) {}

Result<Configuration> build_configuration() {
    Identity identity = make_identity();

    AppSection app;
    app.windows.push_back(make_main_window_record());

    auto development_address = parse_address(kStudioAddress, "development address");
    if (!development_address) {
        return Error{development_address.error()};
    }
    auto frontend_location = parse_address(kFrontendLocation, "frontend location");
    if (!frontend_location) {
        return Error{frontend_location.error()};
    }
    // Fields not named here keep their defaults; those named must follow declaration order.
    BuildSection build{
        .development_address = std::move(*development_address),
        .frontend_location = std::move(*frontend_location),
    };

    PackagingSection packaging;
    packaging.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                       "icons/icon.icns", "icons/icon.ico"};

    return Configuration(std::move(identity), std::move(app), std::move(build),
                         std::move(packaging), PluginSettings{});
}

} // namespace studio::context
