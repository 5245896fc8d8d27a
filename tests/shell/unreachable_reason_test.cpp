/*
 * Checks how unreachable_reason turns a GLib or WebKit load error into the reason given for an
 * unreachable page. A table pairs error domain and code with two expected answers, and the loop
 * asks for both, once with the network available and once without. An empty optional means that
 * the failure gets no reason.
 */
#include "shell/gtk/unreachable_reason.h"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

namespace studio::shell::gtk {
namespace {

TEST(UnreachableReason, EveryFailureThatWouldShowAPageGetsAReason) {
    // Name and connection failures turn into NoNetwork when the network is unavailable, while
    // certificate and general load failures keep their reason in both states.
    // G_IO_ERROR_NETWORK_UNREACHABLE is NoNetwork even when the network counts as available.
    const struct {
        // Codes are only unique within a domain, so the pair identifies an error. One row makes
        // its quark from a string, to cover a domain that gets the general LoadFailed.
        GQuark domain;
        int code;
        std::optional<Unreachable> online;
        std::optional<Unreachable> offline;
    } cases[] = {
        {G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, Unreachable::NameNotFound,
         Unreachable::NoNetwork},
        {G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE, Unreachable::NameNotFound,
         Unreachable::NoNetwork},
        {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, Unreachable::NoAnswer, Unreachable::NoNetwork},
        {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, Unreachable::NoAnswer, Unreachable::NoNetwork},
        {G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, Unreachable::NoNetwork,
         Unreachable::NoNetwork},
        {G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND, Unreachable::NameNotFound, Unreachable::NoNetwork},
        {G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE, Unreachable::NotSecure, Unreachable::NotSecure},
        {G_TLS_ERROR, G_TLS_ERROR_HANDSHAKE, Unreachable::NotSecure, Unreachable::NotSecure},
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT, Unreachable::NoAnswer,
         Unreachable::NoNetwork},
        // Not the network's doing, but the engine would show a page of its own at the address.
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, Unreachable::LoadFailed,
         Unreachable::LoadFailed},
        {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE, Unreachable::LoadFailed,
         Unreachable::LoadFailed},
        {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT,
         Unreachable::LoadFailed, Unreachable::LoadFailed},
        {g_quark_from_static_string("soup-session-error-quark"), 2, Unreachable::LoadFailed,
         Unreachable::LoadFailed},
        // Loads that end without a page.
        {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, std::nullopt, std::nullopt},
        {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE,
         std::nullopt, std::nullopt},
        {WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD, std::nullopt, std::nullopt},
        {G_IO_ERROR, G_IO_ERROR_CANCELLED, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The error belongs to this loop and is freed at its end. The checks in between are
        // EXPECT, which carries on after a failure; an ASSERT would return before g_error_free and
        // leak it.
        GError* error = g_error_new_literal(c.domain, c.code, "failed");
        EXPECT_EQ(unreachable_reason(*error, NetworkState::Available), c.online)
            << g_quark_to_string(c.domain) << " " << c.code;
        EXPECT_EQ(unreachable_reason(*error, NetworkState::Unavailable), c.offline)
            << g_quark_to_string(c.domain) << " " << c.code;
        g_error_free(error);
    }
}

} // namespace
} // namespace studio::shell::gtk
