#include "shell/gtk/desktop_theme.h"

#include <gtk/gtk.h>
#include <string_view>

namespace studio::shell::gtk {

platform::Theme desktop_theme() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) {
        return platform::Theme::Light;
    }
    gboolean prefer_dark = FALSE;
    gchar* theme_name = nullptr;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name",
                 &theme_name, nullptr);
    const bool dark_name = theme_name && std::string_view(theme_name).ends_with("-dark");
    g_free(theme_name);
    return prefer_dark || dark_name ? platform::Theme::Dark : platform::Theme::Light;
}

} // namespace studio::shell::gtk
