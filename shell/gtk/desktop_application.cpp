#include "shell/gtk/desktop_application.h"

namespace studio::shell::gtk {

std::unique_ptr<DesktopApplication> DesktopApplication::start(const std::string& application_id,
                                                              std::function<void()> relaunched) {
    std::unique_ptr<DesktopApplication> self(new DesktopApplication(
        gtk_application_new(application_id.c_str(), G_APPLICATION_DEFAULT_FLAGS),
        std::move(relaunched)));
    auto* application = G_APPLICATION(self->m_application.get());
    g_signal_connect(application, "activate", G_CALLBACK(on_activate), self.get());
    // A bus that refuses the registration leaves the program unregistered; the data-folder
    // lock still keeps a second engine off the store.
    if (!g_application_register(application, nullptr, nullptr) ||
        !g_application_get_is_remote(application))
        return self;
    // The request to present is sent without waiting for an answer, so it must leave the
    // connection before this process ends.
    g_application_activate(application);
    if (auto* bus = g_application_get_dbus_connection(application))
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    self->m_handed_over = true;
    return self;
}

GDBusConnection* DesktopApplication::session_bus() const {
    auto* application = G_APPLICATION(m_application.get());
    return g_application_get_is_registered(application)
               ? g_application_get_dbus_connection(application)
               : nullptr;
}

DesktopApplication::~DesktopApplication() {
    g_signal_handlers_disconnect_by_data(m_application.get(), this);
}

void DesktopApplication::on_activate(GApplication*, gpointer self) {
    static_cast<DesktopApplication*>(self)->m_relaunched();
}

} // namespace studio::shell::gtk
