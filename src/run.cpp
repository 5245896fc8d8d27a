#include "src/run.h"

#include "authority/invoke_key.h"
#include "context/local_origin_rule.h"
#include "shell/gtk/gtk_shell.h"
#include "shell/page_bridge.h"
#include "shell/page_events.h"
#include "src/application_context.h"
#include "src/command_families.h"
#include "src/context_thread.h"
#include "src/shell_settings.h"
#include "support/fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace studio::app {

namespace {

constexpr std::size_t context_stack_size = 8 * 1024 * 1024;

// The fatal-error report: the failing thread, where, and what.
void report_failure(const char* source_position, const std::string& message) {
    std::fprintf(stderr, "thread '%s' failed at %s:\n%s\n", current_thread_name().c_str(),
                 source_position, message.c_str());
}

[[noreturn]] void fatal(const char* source_position, const std::string& message) {
    report_failure(source_position, message);
    std::exit(101);
}

} // namespace

void run() {
    support::end_terminate_as_fatal_error();
    auto built =
        run_on_own_thread<ApplicationContext>("generated context creation", context_stack_size, [] {
            auto context = build_application_context(context::AssetSet{});
            if (!context)
                report_failure("src/build_context.cpp", context.error());
            return context;
        });
    if (!built)
        fatal("src/run.cpp", "unable to create thread with 8MiB stack: " + built.error());
    if (!built->ok()) {
        std::fputs("error: the generated application context failed during creation\n", stderr);
        std::_Exit(101);
    }

    // The shell reads the context for the rest of the process; this frame never returns.
    const auto context = std::move(built->value());
    auto settings = shell_settings(context);
    if (!settings)
        fatal("src/run.cpp", "error while running the application: " + settings.error());
    const context::LocalOriginRule origin_rule(settings->frontend_base);
    std::string studio_origin = context::window_origin(settings->frontend_base);
    auto shell = shell::gtk::GtkShell::create(std::move(*settings));
    if (!shell)
        fatal("src/run.cpp", "error while running the application: " + shell.error());
    auto invoke_key = authority::generate_invoke_key();
    auto public_key = authority::generate_invoke_key();
    if (!invoke_key || !public_key)
        fatal("src/run.cpp", "error while running the application: " +
                                 (invoke_key ? public_key.error() : invoke_key.error()));
    bridge::EventBus events((*shell)->web_views());
    shell::PageEvents page_events(events);
    (*shell)->set_page_events(page_events);
    auto families = command_families({context.package.name, context.package.version.to_string(),
                                      context.configuration.identity().identifier},
                                     events, (*shell)->web_views());
    auto bridge = std::make_unique<shell::PageBridge>(
        (*shell)->lifecycle(), *context.authority, origin_rule, (*shell)->desktop(),
        bridge::TransportKeys{std::move(*invoke_key), std::move(*public_key),
                              std::move(studio_origin)},
        std::move(families));
    (*shell)->add_web_view_extensions(
        [&context, &bridge](const std::string& label, const std::string&) {
            bridge::WebviewScriptSettings scripts;
            scripts.window_label = label;
            scripts.webview_label = label;
            const auto& security = context.configuration.app().security;
            scripts.freeze_prototype = security.freeze_prototype ? bridge::FreezePrototype::On
                                                                 : bridge::FreezePrototype::Off;
            for (const auto& record : context.configuration.app().windows) {
                if (record.label != label)
                    continue;
                scripts.scheme_form = record.use_https_scheme ? bridge::CustomSchemeForm::Https
                                                              : bridge::CustomSchemeForm::Http;
                scripts.zoom_hotkeys = record.zoom_hotkeys_enabled ? bridge::ZoomHotkeys::On
                                                                   : bridge::ZoomHotkeys::Off;
            }
            return bridge->extensions(scripts);
        });
#ifdef STUDIO_FAIL_SETUP
    // Test build only: a scheme WebKit refuses makes creating the web view fail.
    (*shell)->add_web_view_extensions([](const std::string&, const std::string&) {
        shell::WebViewExtensions extensions;
        extensions.schemes.push_back({"https", {}});
        return extensions;
    });
#endif
#ifdef STUDIO_FAIL_IN_LOOP
    // Test build only: an exception that nothing catches, thrown on the main loop once the
    // window is up, through the toolkit's own frames.
    (*shell)->lifecycle().add_event_hook([](const platform::RunEvent& event) {
        if (std::holds_alternative<platform::ReadyEvent>(event))
            throw std::runtime_error("injected failure in the main loop");
    });
#endif
#ifdef STUDIO_OFFLINE_PROBE
    // Test build only: every blank document loads the end-to-end test's probe, which reports
    // what any script in the program's offline page can see and do.
    (*shell)->add_web_view_extensions([](const std::string&, const std::string&) {
        shell::WebViewExtensions extensions;
        extensions.scripts.push_back(
            {"if (location.href === 'about:blank') addEventListener('DOMContentLoaded', () => "
             "document.head.append(Object.assign(document.createElement('script'), "
             "{src: 'https://localhost:8443/offline_probe.js'})));"});
        return extensions;
    });
#endif
    (*shell)->run();
}

} // namespace studio::app
