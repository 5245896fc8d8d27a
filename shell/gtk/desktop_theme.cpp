/*
 * Reads and steers GTK's dark preference, which serves as both input and output here. The follower
 * saves its first value, then rewrites it from apply() whenever a window fixes a theme or the
 * portal reports a scheme.
 */
#include "shell/gtk/desktop_theme.h"

#include "shell/gtk/glib_ptr.h"

#include <gtk/gtk.h>
#include <string_view>

namespace studio::shell::gtk {

platform::Theme desktop_theme() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr) {
        return platform::Theme::Light;
    }
    gboolean prefer_dark = FALSE;
    gchar* name = nullptr;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name",
                 &name, nullptr);
    // g_object_get hands out a copy of the string, which this pointer frees.
    const GCharPtr theme_name(name);
    const bool dark_name = theme_name && std::string_view(theme_name.get()).ends_with("-dark");
    return prefer_dark || dark_name ? platform::Theme::Dark : platform::Theme::Light;
}

DesktopThemeFollower::DesktopThemeFollower(GDBusConnection* bus) {
    gboolean prefer_dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefer_dark,
                 nullptr);
    // Must be read before the first apply(), which overwrites the setting; afterwards the starting
    // value exists only here.
    m_gtk_prefers_dark = prefer_dark;
    // The callback holds `this`, so the follower must not move while the portal exists.
    if (bus)
        m_portal = std::make_unique<AppearancePortal>(bus, [this](ColorScheme scheme) {
            m_scheme = scheme;
            apply();
        });
}

void DesktopThemeFollower::fix(platform::Theme theme) {
    m_fixed = theme;
    apply();
}

// Works the result out afresh from the three sources. With a dark start, PreferLight gives light,
// and a later NoPreference returns to dark; once m_fixed is set, neither matters.
void DesktopThemeFollower::apply() {
    bool dark = m_gtk_prefers_dark;
    if (m_fixed)
        dark = *m_fixed == platform::Theme::Dark;
    else if (m_scheme != ColorScheme::NoPreference)
        dark = m_scheme == ColorScheme::PreferDark;
    GtkSettings* settings = gtk_settings_get_default();
    gboolean current = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &current, nullptr);
    // Setting the same value would still notify every window of a change.
    if (static_cast<bool>(current) != dark)
        g_object_set(settings, "gtk-application-prefer-dark-theme", dark, nullptr);
}

} // namespace studio::shell::gtk
