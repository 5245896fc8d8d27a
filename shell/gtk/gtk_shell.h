#pragma once

#include "context/window_record.h"
#include "platform/default_menu.h"
#include "platform/desktop.h"
#include "platform/resource_tables.h"
#include "shell/data_folder_lock.h"
#include "shell/gtk/desktop_application.h"
#include "shell/gtk/desktop_theme.h"
#include "shell/gtk/gdk_displays.h"
#include "shell/gtk/gtk_menus.h"
#include "shell/gtk/gtk_windows.h"
#include "shell/gtk/rendered_menu.h"
#include "shell/gtk/shell_window.h"
#include "shell/gtk/web_context.h"
#include "shell/lifecycle.h"
#include "shell/page_events.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace studio::shell::gtk {

// Everything the GTK shell is built from; assembled from the application context.
struct ShellSettings {
    // The reverse-domain identifier that names the desktop entry, the icon and the metainfo;
    // the program name and the windows' class carry it so that the desktop matches them up.
    std::string application_id;
    platform::DefaultMenuSource menu;
    // The window list; those with the create flag are created at start, in order.
    std::vector<context::WindowRecord> windows;
    // What application paths in window records resolve against.
    support::Url frontend_base;
    WebContextSettings web_context;
    // 32 by 32 RGBA pixels, rows top to bottom; given to every window.
    std::span<const std::uint8_t> default_icon;
    AppScheme app_scheme;
    // The program's own set-up step, run once the start-up windows exist.
    std::function<Status()> setup_hook;
};

// The run loop on GTK 3: start-up, GLib's main loop, and the close and exit sequences over the
// program's windows (see shell_window.h).
class GtkShell final : private MenuActions {
  public:
    // Initialises GTK and WebKit on the calling thread, which becomes the main thread. A launch
    // while the program already runs hands over to the running process and ends here with
    // status 0; one that finds the website data folder held by another process fails.
    static Result<std::unique_ptr<GtkShell>> create(ShellSettings settings);
    ~GtkShell() override;

    // Adds schemes, message handlers and page scripts (the page bridge's) to every web
    // view created from now on; providers are asked in the order they were added.
    void add_web_view_extensions(WebViewExtensionProvider provider) {
        m_extension_providers.push_back(std::move(provider));
    }

    // Where windows and web views report what pages hear of them; without it they report
    // nothing. Set before run().
    void set_page_events(PageEvents& events) { m_page_events = &events; }

    // Set-up on the first loop iteration, then the loop; the process ends inside.
    [[noreturn]] void run();

    // The listener registries of the run loop.
    Lifecycle& lifecycle() { return m_lifecycle; }
    // The live web views; answers and events reach pages through it.
    WebViewRegistry& web_views() { return m_web_views; }
    // What the command families may ask of the desktop.
    platform::Desktop desktop() {
        return platform::Desktop{m_web_views, m_window_queries, m_displays, m_resources, *m_menus};
    }

  private:
    explicit GtkShell(ShellSettings settings);
    void set_up();
    Status create_window(const context::WindowRecord& record);
    // The close sequence, as if the user clicked the window's close button.
    void close_window(std::string label);
    void handle_close_requested(const std::string& label);
    void handle_destroyed(const std::string& label);
    void end_loop(int code);
    void close_web_content();
    GtkWindow* gtk_window_of(std::string_view label) const;
    void present_window();

    void perform_role(const platform::MenuItem& item) override;
    void raise_menu_event(const platform::MenuItem& item) override;

    ShellSettings m_settings;
    std::unique_ptr<DesktopApplication> m_application;
    std::optional<DataFolderLock> m_data_folder_lock;
    std::unique_ptr<DesktopThemeFollower> m_theme;
    Lifecycle m_lifecycle;
    WebViewRegistry m_web_views;
    platform::ResourceTables m_resources;
    GtkWindows m_window_queries;
    GdkDisplays m_displays;
    std::unique_ptr<WebContext> m_web_context;
    std::unique_ptr<GtkMenus> m_menus;
    ShellWindows m_windows;
    std::vector<WebViewExtensionProvider> m_extension_providers;
    PageEvents* m_page_events = nullptr;
    int m_exit_code = 0;
};

} // namespace studio::shell::gtk
