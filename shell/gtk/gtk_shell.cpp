#include "shell/gtk/gtk_shell.h"

#include "platform/main_thread.h"
#include "shell/gtk/child_processes.h"
#include "shell/gtk/image_pixbuf.h"
#include "shell/gtk/main_loop.h"
#include "shell/gtk/role_actions.h"

#include <cstdio>
#include <cstdlib>

namespace studio::shell::gtk {

Result<std::unique_ptr<GtkShell>> GtkShell::create(ShellSettings settings) {
    g_set_prgname(settings.application_id.c_str());
    if (!gtk_init_check(nullptr, nullptr))
        return Error{"cannot open the display"};
    gdk_set_program_class(settings.application_id.c_str());
    g_set_application_name(settings.menu.package_name.c_str());
    auto icon = window_icon_pixbuf(settings.default_icon);
    if (!icon)
        return Error{icon.error()};
    gtk_window_set_default_icon(icon->get());

    std::unique_ptr<GtkShell> shell(new GtkShell(std::move(settings)));
    shell->m_application = DesktopApplication::start(
        shell->m_settings.application_id, [raw = shell.get()] { raw->present_window(); });
    // The running process presents its window; this launch ends before it has an engine.
    if (shell->m_application->handed_over())
        std::exit(0);
    // Where no session bus joins the two launches, the lock keeps a second engine off the store.
    auto lock = DataFolderLock::take(website_data_folder(shell->m_settings.web_context));
    if (!lock)
        return Error{lock.error()};
    shell->m_data_folder_lock.emplace(std::move(*lock));
    shell->m_theme = std::make_unique<DesktopThemeFollower>(shell->m_application->session_bus());
    auto web_context = WebContext::create(shell->m_settings.web_context);
    if (!web_context)
        return Error{web_context.error()};
    shell->m_web_context = std::move(*web_context);
    shell->m_settings.menu.app_name = g_get_application_name();
    shell->m_menus = std::make_unique<GtkMenus>(
        shell->m_settings.menu, static_cast<MenuActions&>(*shell), shell->m_windows);
    shell->m_menus->set_app_menu(platform::build_default_menu(shell->m_settings.menu));
    return shell;
}

GtkShell::GtkShell(ShellSettings settings)
    : m_settings(std::move(settings)),
      m_window_queries([this](std::string_view label) { return gtk_window_of(label); },
                       [this] { return window_labels(m_windows); },
                       [this](std::string_view label) {
                           const ShellWindow* window = find_window(m_windows, label);
                           return window ? window->controls() : WindowControls{};
                       }),
      m_displays([this](std::string_view label) { return gtk_window_of(label); }) {
    platform::adopt_main_thread();
    m_lifecycle.add_exit_cleanup([this] { m_resources.release_all(); });
}

GtkShell::~GtkShell() = default;

void GtkShell::run() {
    post([this] { set_up(); });
    gtk_main();
    m_lifecycle.exiting();
    close_web_content();
    std::exit(m_exit_code);
}

void GtkShell::close_web_content() {
    // Closing the views and the context ends the website data session, which makes the
    // network process write what the pages stored (local storage commits lazily and
    // would be lost if the process simply ended).
    m_windows.clear();
    m_web_context.reset();
    // The engine's processes finish that writing after the context is gone (within a tenth
    // of a second as measured). The program ends only once they have, so that whatever
    // ends what is left of its session the moment it has ended (a service manager stopping
    // its group, say) cuts nothing short; an engine process that hangs delays the exit
    // only this long.
    constexpr std::chrono::seconds patience{5};
    wait_for_child_processes(patience);
}

void GtkShell::set_up() {
    auto status = success();
    for (const auto& record : m_settings.windows) {
        if (!record.create)
            continue;
        status = create_window(record);
        if (!status)
            break;
    }
    if (status && m_settings.setup_hook)
        status = m_settings.setup_hook();
    if (!status) {
        std::fprintf(stderr, "Failed to setup app: %s\n", status.error().c_str());
        std::exit(101);
    }
    m_lifecycle.ready();
}

Status GtkShell::create_window(const context::WindowRecord& record) {
    if (m_windows.contains(record.label))
        return Error{"a window with the label `" + record.label + "` already exists"};
    const WindowServices services{*m_web_context,
                                  m_web_views,
                                  m_resources,
                                  m_lifecycle,
                                  *m_menus,
                                  *m_theme,
                                  m_settings.frontend_base,
                                  m_settings.app_scheme,
                                  m_extension_providers,
                                  m_page_events};
    auto window = ShellWindow::create(services, record,
                                      record.parent ? gtk_window_of(*record.parent) : nullptr,
                                      {[this, label = record.label] { close_window(label); },
                                       [this, label = record.label] {
                                           post([this, label] { handle_destroyed(label); });
                                       }});
    if (!window)
        return Error{window.error()};
    auto& opened = *(m_windows[record.label] = std::move(*window));
    opened.open(record);
    return success();
}

void GtkShell::close_window(std::string label) {
    post([this, label = std::move(label)] { handle_close_requested(label); });
}

void GtkShell::handle_close_requested(const std::string& label) {
    auto window = m_windows.find(label);
    if (window == m_windows.end() || window->second->closing())
        return;
    if (m_lifecycle.close_requested(label) == Lifecycle::CloseDecision::KeepOpen)
        return;
    // The page is told of the close before its window goes, so a listener of every target
    // still hears it.
    window->second->mark_closing();
    window->second->web_view().after_handed_scripts([this, label] {
        if (auto closing = m_windows.find(label); closing != m_windows.end())
            closing->second->destroy();
    });
}

void GtkShell::handle_destroyed(const std::string& label) {
    // The window's destructor releases what it held and tells the lifecycle.
    if (m_windows.erase(label) == 0 || m_lifecycle.has_windows())
        return;
    if (auto code = m_lifecycle.exit_requested(std::nullopt))
        end_loop(*code);
}

void GtkShell::end_loop(int code) {
    m_exit_code = code;
    gtk_main_quit();
}

GtkWindow* GtkShell::gtk_window_of(std::string_view label) const {
    const ShellWindow* window = find_window(m_windows, label);
    return window ? window->window() : nullptr;
}

void GtkShell::present_window() {
    // Another launch of the program: its window comes to the front, restored if minimised.
    if (auto* window = active_window(m_windows))
        gtk_window_present(window->window());
}

void GtkShell::perform_role(const platform::MenuItem& item) {
    ShellWindow* active = active_window(m_windows);
    switch (perform_predefined_role(item, active, m_windows)) {
    case RoleRequest::Quit:
        // Quitting skips the close sequence; the exit event and clean-up still run.
        end_loop(0);
        break;
    case RoleRequest::CloseActiveWindow:
        close_window(active->label());
        break;
    case RoleRequest::None:
        break;
    }
}

void GtkShell::raise_menu_event(const platform::MenuItem& item) {
    post([this, id = item.id()] { m_lifecycle.menu_activated(id); });
}

} // namespace studio::shell::gtk
