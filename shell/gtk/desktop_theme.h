#pragma once

#include "platform/geometry.h"
#include "shell/gtk/appearance_portal.h"

#include <gio/gio.h>
#include <memory>
#include <optional>

namespace studio::shell::gtk {

// Light or dark as GTK draws: with the dark variant of the theme (the application's dark
// preference), or a theme whose name ends in "-dark". The web engine decides its
// `prefers-color-scheme` by the same two settings.
platform::Theme desktop_theme();

// Keeps GTK's dark preference, and with it the windows, the pages and `desktop_theme()`, in
// line with the desktop: a window that fixes its theme decides; otherwise the appearance
// setting of the settings portal, when it states a preference; otherwise the dark preference
// GTK's own settings gave at start.
class DesktopThemeFollower {
  public:
    // `bus` is the session bus, or null when there is none (then no portal either).
    explicit DesktopThemeFollower(GDBusConnection* bus);

    // A window's own fixed theme, which no later desktop setting overrides.
    void fix(platform::Theme theme);

  private:
    void apply();

    bool m_gtk_prefers_dark = false;
    std::optional<platform::Theme> m_fixed;
    ColorScheme m_scheme = ColorScheme::NoPreference;
    std::unique_ptr<AppearancePortal> m_portal;
};

} // namespace studio::shell::gtk
