/*
 * Translates the application context into the settings the GTK shell is built from. The one step
 * that can fail, resolving the frontend base address, runs before any setting is filled, so an
 * error returns no half-filled settings. The scheme handler keeps using the context after this
 * function returns.
 */
#include "src/shell_settings.h"

#include "context/start_address.h"
#include "src/test_certificate.h"

namespace studio::app {

Result<shell::gtk::ShellSettings> shell_settings(const ApplicationContext& context) {
    const auto& configuration = context.configuration;
    auto frontend_base = context::frontend_base(configuration.build());
    if (!frontend_base)
        return Error{frontend_base.error()};

    shell::gtk::ShellSettings settings;
    settings.application_id = configuration.identity().identifier;
    settings.menu.package_name = context.package.name;
    settings.menu.package_version = context.package.version.to_string();
    settings.menu.copyright = configuration.packaging().copyright;
    settings.menu.publisher = configuration.packaging().publisher;
    settings.windows = configuration.app().windows;
    settings.frontend_base = std::move(*frontend_base);
    // The web data store carries the same identifier as the application, so changing the
    // identifier changes both names.
    settings.web_context.data_store_name = configuration.identity().identifier;
    settings.web_context.trusted_certificate_pem = std::string(test_certificate_pem);
    settings.web_context.trusted_host = STUDIO_HOST;
    settings.default_icon = context.default_icon.rgba;
    // Captures the context by reference and reads its assets and security settings on each call,
    // so the handler must not be called once the context is gone.
    settings.app_scheme = [&context](const std::string& address, const std::string& origin) {
        return context::handle_app_scheme_request(address, origin, context.assets,
                                                  context.configuration.app().security);
    };
    // The program's own set-up step does nothing.
    settings.setup_hook = [] {
        return success();
    };
    return settings;
}

} // namespace studio::app
