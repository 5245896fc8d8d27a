/*
 * Wraps GLib's shared network monitor: state() asks it directly, while its change signal drives
 * the callback.
 */
#include "shell/gtk/network_watch.h"

namespace studio::shell::gtk {

NetworkWatch::NetworkWatch(std::function<void()> on_available)
    : m_monitor(g_network_monitor_get_default()), m_on_available(std::move(on_available)) {
    g_signal_connect(m_monitor, "network-changed", G_CALLBACK(on_network_changed), this);
}

NetworkWatch::~NetworkWatch() {
    // The monitor outlives this object, so a handler left connected would call into freed memory.
    g_signal_handlers_disconnect_by_data(m_monitor, this);
}

NetworkState NetworkWatch::state() const {
    return g_network_monitor_get_network_available(m_monitor) ? NetworkState::Available
                                                              : NetworkState::Unavailable;
}

void NetworkWatch::on_network_changed(GNetworkMonitor*, gboolean available, gpointer self) {
    // Changes that leave the network unavailable are dropped; successive available reports each
    // run the callback.
    if (available)
        static_cast<NetworkWatch*>(self)->m_on_available();
}

} // namespace studio::shell::gtk
