#pragma once

#include "shell/gtk/unreachable_reason.h"

#include <functional>
#include <gio/gio.h>

namespace studio::shell::gtk {

// Follows the system's own view of the network (GNetworkMonitor) and calls back each time it
// reports the network available after a change.
class NetworkWatch {
  public:
    explicit NetworkWatch(std::function<void()> on_available);
    ~NetworkWatch();
    NetworkWatch(const NetworkWatch&) = delete;
    NetworkWatch& operator=(const NetworkWatch&) = delete;

    NetworkState state() const;

  private:
    static void on_network_changed(GNetworkMonitor* monitor, gboolean available, gpointer self);

    GNetworkMonitor* m_monitor;
    std::function<void()> m_on_available;
};

} // namespace studio::shell::gtk
