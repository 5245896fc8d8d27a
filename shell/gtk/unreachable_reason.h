#pragma once

#include "shell/offline_page.h"

#include <gio/gio.h>
#include <optional>

namespace studio::shell::gtk {

enum class NetworkState { Available, Unavailable };

// Why a main-frame load failed: the host could not be looked up, did not answer, could not prove
// its identity, or the load failed for another reason (a redirect loop, a refused port, a type
// the engine cannot show). The engine's own error page for those would be a document at the
// failed address, with whatever that address is given, so every failure gets the program's page.
// Nothing for the loads that end without a page (stopped, turned into a download); a server's
// own error page is a response, not a failure.
std::optional<Unreachable> unreachable_reason(const GError& error, NetworkState network);

} // namespace studio::shell::gtk
