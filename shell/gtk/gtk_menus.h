#pragma once

#include "platform/default_menu.h"
#include "platform/menus.h"
#include "shell/gtk/rendered_menu.h"
#include "shell/gtk/shell_window.h"

#include <gtk/gtk.h>
#include <memory>
#include <string>

namespace studio::shell::gtk {

// The menus of the GTK shell: one menu bar at the top of each window, all showing the
// application menu, and pop-ups over a window's content.
class GtkMenus final : public platform::Menus {
  public:
    // The menu bars are those of `windows`.
    GtkMenus(platform::DefaultMenuSource source, MenuActions& actions, const ShellWindows& windows);

    // Shows the application menu in a new window's menu bar, with its shortcuts in
    // `accelerators`.
    void show_app_menu(GtkWidget* bar, GtkAccelGroup* accelerators);

    std::string application_name() const override { return m_source.app_name; }
    std::shared_ptr<platform::Menu> create_default() override;
    std::shared_ptr<platform::Menu> set_app_menu(std::shared_ptr<platform::Menu> menu) override;
    std::optional<std::shared_ptr<platform::Menu>>
    set_window_menu(std::string_view label, std::shared_ptr<platform::Menu> menu) override;
    void set_windows_menu(std::shared_ptr<platform::MenuItem> submenu) override {
        m_windows_menu = std::move(submenu);
    }
    void set_help_menu(std::shared_ptr<platform::MenuItem> submenu) override {
        m_help_menu = std::move(submenu);
    }
    bool popup(std::string_view label, std::shared_ptr<platform::MenuNode> items,
               std::optional<platform::LogicalPoint> at, std::function<void()> closed) override;

  private:
    platform::DefaultMenuSource m_source;
    MenuActions& m_actions;
    const ShellWindows& m_windows;
    std::shared_ptr<platform::Menu> m_app_menu;
    // Remembered for the roles; this desktop has no system Windows or Help menu to fill.
    std::shared_ptr<platform::MenuItem> m_windows_menu;
    std::shared_ptr<platform::MenuItem> m_help_menu;
};

} // namespace studio::shell::gtk
