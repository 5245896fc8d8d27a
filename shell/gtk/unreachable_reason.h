#pragma once

#include "shell/offline_page.h"

#include <gio/gio.h>
#include <optional>

namespace studio::shell::gtk {

enum class NetworkState { Available, Unavailable };

// Why a main-frame load failed, when the network is to blame: the host could not be looked up,
// did not answer, or could not prove its identity. Nothing for every other failure (a
// cancelled load, a navigation that became a download, an unknown scheme): those are not the
// network's, and a server's own error page is a response, not a failure.
std::optional<Unreachable> unreachable_reason(const GError& error, NetworkState network);

} // namespace studio::shell::gtk
