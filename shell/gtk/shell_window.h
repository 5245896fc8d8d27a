#pragma once

#include "context/window_record.h"
#include "platform/menu.h"
#include "platform/resource_tables.h"
#include "shell/gtk/file_drop.h"
#include "shell/gtk/gobject_ptr.h"
#include "shell/gtk/gtk_web_view.h"
#include "shell/gtk/gtk_windows.h"
#include "shell/gtk/window_signals.h"
#include "shell/lifecycle.h"
#include "shell/page_events.h"
#include "shell/web_view_extensions.h"
#include "support/result.h"
#include "support/url.h"

#include <functional>
#include <gtk/gtk.h>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace studio::shell::gtk {

class DesktopThemeFollower;
class GtkMenus;
class WebContext;

// The answer of the app scheme `shell` for a request address and window origin.
using AppScheme =
    std::function<SchemeResponse(const std::string& address, const std::string& window_origin)>;

// What every window is made with; all of it outlives the windows.
struct WindowServices {
    WebContext& web_context;
    WebViewRegistry& web_views;
    platform::ResourceTables& resources;
    Lifecycle& lifecycle;
    GtkMenus& menus;
    DesktopThemeFollower& theme;
    // What application paths in window records resolve against.
    const support::Url& frontend_base;
    const AppScheme& app_scheme;
    // Asked in order for what the layers above add to each web view.
    std::span<const WebViewExtensionProvider> extension_providers;
    // Where windows and web views report what pages hear of them; null reports nothing.
    PageEvents* page_events;
};

// One window of the shell and everything that is its own: the GTK window with its menu bar and
// shortcuts, its web view, what reports the window's changes and file drags, the controls GTK
// keeps no switch for, and its entries in the lifecycle and the resource tables. Its destructor
// is the whole of its teardown.
class ShellWindow {
  public:
    // What the window hands to the shell: a press of its close button (the close sequence
    // decides), and the end of its GTK window (the shell then drops this object).
    struct Hooks {
        std::function<void()> close_requested;
        std::function<void()> destroyed;
    };

    // Builds the window for `record` inside `parent` (or none), with its web view not yet
    // loading; `open` then makes it live.
    static Result<std::unique_ptr<ShellWindow>> create(const WindowServices& services,
                                                       const context::WindowRecord& record,
                                                       GtkWindow* parent, Hooks hooks);
    ~ShellWindow();
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    // Joins the lifecycle, starts reporting changes, loads the start address and shows the
    // window as the record asks. Called once the shell holds the window.
    void open(const context::WindowRecord& record);

    const std::string& label() const { return m_label; }
    GtkWindow* window() const { return GTK_WINDOW(m_window.get()); }
    GtkWebView& web_view() const { return *m_web_view; }
    GtkWidget* menu_bar() const { return m_menu_bar; }
    GtkAccelGroup* accelerators() const { return m_accelerators.get(); }
    WindowControls controls() const { return m_controls; }
    bool is_active() const { return gtk_window_is_active(window()); }

    // The menu recorded for the window alone; gives back the one before.
    std::shared_ptr<platform::Menu> replace_own_menu(std::shared_ptr<platform::Menu> menu);

    // The close sequence decided to close the window; it goes once its page heard that.
    bool closing() const { return m_closing; }
    void mark_closing() { m_closing = true; }
    // Takes the GTK window off the screen; this object stays until the shell drops it.
    void destroy();

  private:
    ShellWindow(const WindowServices& services, std::string label, WindowControls controls,
                Hooks hooks);
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
    static void on_destroy(GtkWidget*, gpointer self);

    platform::ResourceTables& m_resources;
    Lifecycle& m_lifecycle;
    PageEvents* m_page_events;
    std::string m_label;
    WindowControls m_controls;
    Hooks m_hooks;
    bool m_closing = false;
    bool m_destroyed = false;
    // Keeps the widget's memory after GTK destroyed it, until this object goes.
    GObjectPtr<GtkWidget> m_window;
    GObjectPtr<GtkAccelGroup> m_accelerators;
    GtkWidget* m_menu_bar = nullptr;
    // Recorded for the window, not shown: the bar shows the application menu.
    std::shared_ptr<platform::Menu> m_own_menu;
    std::unique_ptr<GtkWebView> m_web_view;
    std::unique_ptr<FileDrags> m_file_drags;
    std::unique_ptr<WindowSignals> m_signals;
};

// The shell's windows by label.
using ShellWindows = std::map<std::string, std::unique_ptr<ShellWindow>, std::less<>>;

// The window with `label`; null when there is none.
ShellWindow* find_window(const ShellWindows& windows, std::string_view label);
// The active window, else the first one; null when there is none.
ShellWindow* active_window(const ShellWindows& windows);
std::vector<std::string> window_labels(const ShellWindows& windows);

} // namespace studio::shell::gtk
