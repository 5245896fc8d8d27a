#include "src/shell_settings.h"

#include "src/test_certificate.h"

namespace studio::app {

shell::gtk::ShellSettings shell_settings(const ApplicationContext& context) {
    shell::gtk::ShellSettings settings;
    settings.menu.package_name = context.package_name;
    settings.menu.package_version = context.package_version;
    settings.windows = {context.main_window};
    settings.web_context.data_store_name = context.identifier;
    settings.web_context.trusted_certificate_pem = std::string(test_certificate_pem);
    settings.web_context.trusted_host = STUDIO_HOST;
    settings.default_icon = context.default_icon;
    settings.app_scheme = [](const std::string& address, const std::string& origin) {
        return shell::SchemeResponse{
            500,
            {{"Content-Type", "text/plain"}, {"Access-Control-Allow-Origin", origin}},
            "asset not found: " + address};
    };
#ifdef STUDIO_FAIL_SETUP
    // Test build only: a scheme WebKit refuses makes creating the web view fail.
    settings.web_view_extensions = [](const std::string&, const std::string&) {
        shell::WebViewExtensions extensions;
        extensions.schemes.push_back({"https", {}});
        return extensions;
    };
#endif
    // The program's own set-up step does nothing.
    settings.setup_hook = [] {
        return success();
    };
    return settings;
}

} // namespace studio::app
