#include "shell/gtk/unreachable_reason.h"

#include <webkit2/webkit2.h>

namespace studio::shell::gtk {

namespace {

std::optional<Unreachable> io_reason(int code) {
    switch (code) {
    case G_IO_ERROR_NETWORK_UNREACHABLE:
    case G_IO_ERROR_HOST_UNREACHABLE:
        return Unreachable::NoNetwork;
    case G_IO_ERROR_HOST_NOT_FOUND:
        return Unreachable::NameNotFound;
    case G_IO_ERROR_CONNECTION_REFUSED:
    case G_IO_ERROR_TIMED_OUT:
    case G_IO_ERROR_CONNECTION_CLOSED:
    case G_IO_ERROR_PROXY_FAILED:
    case G_IO_ERROR_PROXY_AUTH_FAILED:
    case G_IO_ERROR_PROXY_NOT_ALLOWED:
    case G_IO_ERROR_PROXY_NEED_AUTH:
    case G_IO_ERROR_NOT_CONNECTED:
        return Unreachable::NoAnswer;
    default:
        return std::nullopt;
    }
}

std::optional<Unreachable> reason_of(const GError& error) {
    if (error.domain == G_RESOLVER_ERROR)
        return Unreachable::NameNotFound;
    if (error.domain == G_TLS_ERROR)
        return Unreachable::NotSecure;
    if (error.domain == G_IO_ERROR)
        return io_reason(error.code);
    if (error.domain == WEBKIT_NETWORK_ERROR &&
        (error.code == WEBKIT_NETWORK_ERROR_FAILED || error.code == WEBKIT_NETWORK_ERROR_TRANSPORT))
        return Unreachable::NoAnswer;
    return std::nullopt;
}

// The loads that end without any page: stopped, turned into a download, or taken over.
bool shows_nothing(const GError& error) {
    return (error.domain == WEBKIT_NETWORK_ERROR && error.code == WEBKIT_NETWORK_ERROR_CANCELLED) ||
           (error.domain == G_IO_ERROR && error.code == G_IO_ERROR_CANCELLED) ||
           (error.domain == WEBKIT_POLICY_ERROR &&
            error.code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           (error.domain == WEBKIT_PLUGIN_ERROR &&
            error.code == WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

} // namespace

std::optional<Unreachable> unreachable_reason(const GError& error, NetworkState network) {
    if (shows_nothing(error))
        return std::nullopt;
    const auto reason = reason_of(error);
    if (!reason)
        return Unreachable::LoadFailed;
    // With no network at all, the lookup or connection failed for that reason; a certificate
    // that was presented and refused is a different story even then.
    if (*reason != Unreachable::NotSecure && network == NetworkState::Unavailable)
        return Unreachable::NoNetwork;
    return reason;
}

} // namespace studio::shell::gtk
