/*
 * Assembles the program's parts and hands control to the shell's loop. create allocates the object
 * and build fills it step by step; the first failure returns its error and drops the half-built
 * object. The order follows the dependencies: settings give the origin rule and the shell, the
 * shell's web views feed the event bus, and the bus serves the page events and command families,
 * which the page bridge takes over.
 */
#include "src/application.h"

#include "authority/invoke_key.h"
#include "src/command_families.h"
#include "src/shell_settings.h"

namespace studio::app {

Result<std::unique_ptr<Application>> Application::create(ApplicationContext context,
                                                         const ProgramAdditions& additions) {
    // The constructor is private, so make_unique cannot reach it. The heap object also keeps its
    // address when the pointer is returned, which the `this` captured in build relies on.
    std::unique_ptr<Application> application(new Application(std::move(context)));
    TRY(application->build(additions));
    return application;
}

Status Application::build(const ProgramAdditions& additions) {
    auto settings = shell_settings(m_context);
    if (!settings)
        return Error{settings.error()};
    // Runs before anything is derived from the settings, so a changed frontend base reaches the
    // origin rule, the studio origin and the shell alike. The next two lines must read it before
    // the settings are moved away.
    if (additions.adjust_shell)
        additions.adjust_shell(*settings);
    m_origin_rule = std::make_unique<context::LocalOriginRule>(settings->frontend_base);
    std::string studio_origin = context::window_origin(settings->frontend_base);
    auto shell = shell::gtk::GtkShell::create(std::move(*settings));
    if (!shell)
        return Error{shell.error()};
    m_shell = std::move(*shell);
    auto invoke_key = authority::generate_invoke_key();
    if (!invoke_key)
        return Error{invoke_key.error()};
    auto public_key = authority::generate_invoke_key();
    if (!public_key)
        return Error{public_key.error()};

    m_events = std::make_unique<bridge::EventBus>(m_shell->web_views());
    m_page_events = std::make_unique<shell::PageEvents>(*m_events);
    m_shell->set_page_events(*m_page_events);
    auto families = command_families({m_context.package.name, m_context.package.version.to_string(),
                                      m_context.configuration.identity().identifier},
                                     *m_events, m_shell->web_views());
    // Calling an empty std::function throws, hence the check. Appending keeps the program's own
    // families first in the order in which the bridge asks them.
    if (additions.families) {
        for (auto& family : additions.families())
            families.push_back(std::move(family));
    }
    // Both keys come from the same generator, so the compiler would not notice if they were
    // swapped here.
    m_bridge = std::make_unique<shell::PageBridge>(
        m_shell->lifecycle(), *m_context.authority, *m_origin_rule, m_shell->desktop(),
        bridge::TransportKeys{std::move(*invoke_key), std::move(*public_key),
                              std::move(studio_origin)},
        std::move(families));
    // The provider runs later, once for each web view, and reads m_bridge through `this`; the
    // bridge must therefore be in place before a web view is created.
    m_shell->add_web_view_extensions(
        [this](const context::WindowRecord& window, const std::string&) {
            return m_bridge->extensions(script_settings(window));
        });
    return success();
}

bridge::WebviewScriptSettings
Application::script_settings(const context::WindowRecord& window) const {
    bridge::WebviewScriptSettings scripts;
    scripts.window_label = window.label;
    scripts.webview_label = window.label;
    scripts.freeze_prototype = m_context.configuration.app().security.freeze_prototype
                                   ? bridge::FreezePrototype::On
                                   : bridge::FreezePrototype::Off;
    scripts.scheme_form =
        window.use_https_scheme ? bridge::CustomSchemeForm::Https : bridge::CustomSchemeForm::Http;
    scripts.zoom_hotkeys =
        window.zoom_hotkeys_enabled ? bridge::ZoomHotkeys::On : bridge::ZoomHotkeys::Off;
    return scripts;
}

void Application::run() {
    m_shell->run();
}

} // namespace studio::app
