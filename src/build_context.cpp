#include "src/application_context.h"

#include <array>

namespace studio::app {

namespace {

const std::array<std::uint8_t, 4096>& icon_pixels() {
    static const auto pixels = [] {
        std::array<std::uint8_t, 4096> rgba{};
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 0x3a;
            rgba[i + 1] = 0x6e;
            rgba[i + 2] = 0xa5;
            rgba[i + 3] = 0xff;
        }
        return rgba;
    }();
    return pixels;
}

} // namespace

Result<ApplicationContext> build_application_context(EmbeddedAssets) {
#ifdef STUDIO_FAIL_CONTEXT
    return Error{"injected failure while building the application context"};
#endif
    ApplicationContext context;
    context.package_name = "tolvenique-studio";
    context.package_version = "1.0.3";
    context.identifier = "io.tolvenique.studio";
    context.main_window.label = "main";
    context.main_window.title = "Tolvenique";
    context.main_window.start_address = std::string("https://") + STUDIO_HOST + "/?v=3";
    context.main_window.window_origin = std::string("https://") + STUDIO_HOST;
    context.main_window.user_agent =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/120.0.0.0 Safari/537.36";
    context.default_icon = icon_pixels();
    return context;
}

} // namespace studio::app
