/*
 * Follows the desktop's colour scheme over D-Bus: the constructor subscribes to changes and then
 * asks for the current value, and both paths end in report(), which passes recognised values to
 * the callback. The D-Bus callbacks hold a bare pointer to the object, so the destructor has to
 * stop both.
 */
#include "shell/gtk/appearance_portal.h"

#include "shell/gtk/glib_ptr.h"

#include <string_view>

namespace studio::shell::gtk {

namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
constexpr const char* settings_interface = "org.freedesktop.portal.Settings";
constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* color_scheme_key = "color-scheme";

} // namespace

// Accepts the value bare or in up to two variant boxes: on_changed passes it already unboxed, the
// answer to ReadOne has one box around it, and the older Read leaves two. Another type or an
// unknown number gives no value.
std::optional<ColorScheme> color_scheme_from_setting(GVariant* value) {
    GVariant* inner = g_variant_ref(value);
    for (int depth = 0; depth < 2 && g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT); ++depth) {
        GVariant* unboxed = g_variant_get_variant(inner);
        g_variant_unref(inner);
        // inner holds one reference throughout: unboxing returns a new one, so the old one is
        // dropped here and the last is released after the switch.
        inner = unboxed;
    }
    std::optional<ColorScheme> scheme;
    if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) {
        switch (g_variant_get_uint32(inner)) {
        case 0:
            scheme = ColorScheme::NoPreference;
            break;
        case 1:
            scheme = ColorScheme::PreferDark;
            break;
        case 2:
            scheme = ColorScheme::PreferLight;
            break;
        default:
            break;
        }
    }
    g_variant_unref(inner);
    return scheme;
}

AppearancePortal::AppearancePortal(GDBusConnection* bus, std::function<void(ColorScheme)> on_value)
    : m_bus(retain(bus)), m_cancellable(g_cancellable_new()), m_on_value(std::move(on_value)) {
    // Listening first, so that no change between the question and its answer is missed.
    m_subscription = g_dbus_connection_signal_subscribe(
        bus, portal_name, settings_interface, "SettingChanged", portal_path, appearance,
        G_DBUS_SIGNAL_FLAGS_NONE, on_changed, this, nullptr);
    read("ReadOne");
}

// A pending call still reaches on_read after this, but with the cancelled error, and that path
// does not touch the object.
AppearancePortal::~AppearancePortal() {
    g_cancellable_cancel(m_cancellable.get());
    g_dbus_connection_signal_unsubscribe(m_bus.get(), m_subscription);
}

void AppearancePortal::read(const char* method) {
    // The portal may have to be started first, so nothing waits for the answer.
    g_dbus_connection_call(m_bus.get(), portal_name, portal_path, settings_interface, method,
                           g_variant_new("(ss)", appearance, color_scheme_key),
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable.get(),
                           on_read, this);
}

void AppearancePortal::on_read(GObject* bus, GAsyncResult* result, gpointer data) {
    GErrorPtr error;
    GVariant* answer = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, out(error));
    if (!answer) {
        // After a cancellation the object may already be gone, so data must not be used until that
        // case is ruled out.
        const bool cancelled = g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED);
        const bool first_version =
            g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
        // The portal's first version has Read only; any other failure means no portal.
        if (!cancelled && first_version)
            static_cast<AppearancePortal*>(data)->read("Read");
        return;
    }
    auto* self = static_cast<AppearancePortal*>(data);
    // A change signal that arrived before this answer is the newer news, so the answer is dropped
    // rather than reported over it.
    if (!self->m_changed) {
        GVariant* value = g_variant_get_child_value(answer, 0);
        self->report(value);
        g_variant_unref(value);
    }
    g_variant_unref(answer);
}

void AppearancePortal::on_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                  const gchar*, GVariant* parameters, gpointer data) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)")))
        return;
    const gchar* name_space = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The & borrows both strings from parameters, so they are not freed; value is a new reference
    // and is released below whether or not the key matched.
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &value);
    // The subscription filters on the namespace, not on the key, so changes to other appearance
    // settings arrive here too.
    if (std::string_view(name_space) == appearance && std::string_view(key) == color_scheme_key) {
        auto* self = static_cast<AppearancePortal*>(data);
        self->m_changed = true;
        self->report(value);
    }
    g_variant_unref(value);
}

void AppearancePortal::report(GVariant* value) {
    if (auto scheme = color_scheme_from_setting(value))
        m_on_value(*scheme);
}

} // namespace studio::shell::gtk
