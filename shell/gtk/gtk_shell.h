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
#include "shell/gtk/gtk_web_view.h"
#include "shell/gtk/gtk_windows.h"
#include "shell/gtk/rendered_menu.h"
#include "shell/gtk/web_context.h"
#include "shell/page_events.h"
#include "shell/run_loop.h"
#include "shell/web_view_start.h"

#include <cstdint>
#include <functional>
#include <gtk/gtk.h>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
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
    // The answer of the app scheme `shell` for a request address and window origin.
    std::function<SchemeResponse(const std::string& address, const std::string& window_origin)>
        app_scheme;
    // The program's own set-up step, run once the start-up windows exist.
    std::function<Status()> setup_hook;
};

// The run loop on GTK 3: GLib's main loop, GTK windows with a menu bar, and one
// WebKitGTK web view per window.
class GtkShell final : public RunLoop, private MenuActions {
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

    void run_on_main_thread(Task task) override;
    void close_window(std::string label) override;
    void destroy_window(std::string label) override;
    void request_exit(int code) override;
    Lifecycle& lifecycle() override { return m_lifecycle; }
    // The live web views; answers and events reach pages through it.
    WebViewRegistry& web_views() { return m_web_views; }
    // What pages hold by id; a web view's and a window's tables go with them, all at exit.
    platform::ResourceTables& resources() { return m_resources; }
    // What the command families may ask of the desktop.
    platform::Desktop desktop() {
        return platform::Desktop{m_web_views, m_window_queries, m_displays, m_resources, *m_menus};
    }

  private:
    struct Window {
        GtkWidget* widget = nullptr;
        std::unique_ptr<GtkWebView> web_view;
        // The close sequence decided to close it; it goes once its page heard that.
        bool closing = false;
    };

    explicit GtkShell(ShellSettings settings);
    void post(Task task);
    void set_up();
    Status create_window(const context::WindowRecord& record);
    void handle_close_requested(const std::string& label);
    void handle_destroyed(const std::string& label);
    void end_loop(int code);
    void close_web_content();
    std::string active_window_label() const;
    GtkWidget* active_window() const;
    GtkWindow* find_window(std::string_view label) const;
    std::vector<std::string> window_labels() const;
    void present_window();
    void show_about(const platform::MenuItem& item);

    void perform_role(const platform::MenuItem& item) override;
    void raise_menu_event(const platform::MenuItem& item) override;

    static gboolean on_delete(GtkWidget* widget, GdkEvent*, gpointer self);
    static void on_destroy(GtkWidget* widget, gpointer self);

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
    std::map<std::string, Window> m_windows;
    std::vector<WebViewExtensionProvider> m_extension_providers;
    PageEvents* m_page_events = nullptr;
    int m_exit_code = 0;
};

} // namespace studio::shell::gtk
