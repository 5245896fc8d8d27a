#pragma once

#include "shell/gtk/gobject_ptr.h"

#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <string>

namespace studio::shell::gtk {

// The program as the desktop knows it: a GtkApplication registered under the program's
// identifier on the session bus. The first process to register owns the identifier; a later
// launch finds it taken and hands over to that process instead of starting a second engine.
class DesktopApplication {
  public:
    // Registers under `application_id`. When another process owns the identifier, asks it to
    // present itself and reports `handed_over()`; `relaunched` runs in the owning process, once
    // per later launch. Without a session bus the registration stays local and hands nothing
    // over.
    static std::unique_ptr<DesktopApplication> start(const std::string& application_id,
                                                     std::function<void()> relaunched);
    ~DesktopApplication();
    DesktopApplication(const DesktopApplication&) = delete;
    DesktopApplication& operator=(const DesktopApplication&) = delete;

    // True when a running process took this launch over; this one has nothing left to do.
    bool handed_over() const { return m_handed_over; }
    // The session bus the program is registered on; null without one.
    GDBusConnection* session_bus() const;

  private:
    DesktopApplication(GtkApplication* application, std::function<void()> relaunched)
        : m_application(application), m_relaunched(std::move(relaunched)) {}
    static void on_activate(GApplication*, gpointer self);

    GObjectPtr<GtkApplication> m_application;
    std::function<void()> m_relaunched;
    bool m_handed_over = false;
};

} // namespace studio::shell::gtk
