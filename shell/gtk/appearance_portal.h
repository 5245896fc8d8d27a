#pragma once

#include "shell/gtk/gobject_ptr.h"

#include <functional>
#include <gio/gio.h>
#include <optional>

namespace studio::shell::gtk {

// The desktop's stated preference between light and dark: the freedesktop appearance setting
// `color-scheme` (0, 1 and 2 on the bus).
enum class ColorScheme { NoPreference, PreferDark, PreferLight };

// The setting as the portal sends it: a 32-bit unsigned number, bare or inside up to two
// variants (the portal's first version boxes Read's answer twice). Anything else, or another
// number, means nothing.
std::optional<ColorScheme> color_scheme_from_setting(GVariant* value);

// Reads and follows the appearance setting through the desktop's settings portal
// (org.freedesktop.portal.Settings) on the session bus. Reports each value the portal gives,
// the first as soon as it answers; without a portal, or for values that mean nothing, it
// reports nothing.
class AppearancePortal {
  public:
    AppearancePortal(GDBusConnection* bus, std::function<void(ColorScheme)> on_value);
    ~AppearancePortal();
    AppearancePortal(const AppearancePortal&) = delete;
    AppearancePortal& operator=(const AppearancePortal&) = delete;

  private:
    void read(const char* method);
    void report(GVariant* value);
    static void on_read(GObject* bus, GAsyncResult* result, gpointer self);
    static void on_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer self);

    GObjectPtr<GDBusConnection> m_bus;
    GObjectPtr<GCancellable> m_cancellable;
    std::function<void(ColorScheme)> m_on_value;
    guint m_subscription = 0;
    // A change that arrives before the first answer makes that answer stale.
    bool m_changed = false;
};

} // namespace studio::shell::gtk
