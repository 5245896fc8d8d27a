#pragma once

#include <gio/gio.h>
#include <glib-object.h>
#include <memory>
#include <utility>

namespace studio::shell::gtk {

// C callbacks of GLib that own a C++ callable: the callable lives on the heap as the callback's
// user data, and the destroy-notify that GLib calls when it lets go of the callback frees it.

// Hands `owned` to GLib as user data; `free_owned<T>` is the destroy-notify that frees it.
template <typename T> gpointer hand_over(std::unique_ptr<T> owned) {
    return owned.release();
}

template <typename T> void free_owned(gpointer data) {
    const std::unique_ptr<T> owned(static_cast<T*>(data));
}

// Ties `owned` to `object` under `key`: it goes when the object does, or when the key is given
// something else.
template <typename T>
void set_owned_data(gpointer object, const char* key, std::unique_ptr<T> owned) {
    g_object_set_data_full(G_OBJECT(object), key, hand_over(std::move(owned)), free_owned<T>);
}

namespace detail {

template <typename Signature> struct SignalTrampoline;

template <typename Result, typename... Args> struct SignalTrampoline<Result(Args...)> {
    template <typename F> static Result call(Args... args, gpointer data) {
        return (*static_cast<F*>(data))(args...);
    }
};

template <typename F> void free_closure_data(gpointer data, GClosure*) {
    free_owned<F>(data);
}

} // namespace detail

// Connects `callable` to `signal` of `instance`. `Signature` is the handler's signature without
// the trailing user data, e.g. `void(GtkWidget*)`. The handler owns the callable, which goes when
// the handler is disconnected or the instance is disposed.
template <typename Signature, typename F>
gulong connect_signal(gpointer instance, const char* signal, F callable,
                      GConnectFlags flags = GConnectFlags(0)) {
    return g_signal_connect_data(
        instance, signal,
        reinterpret_cast<GCallback>(&detail::SignalTrampoline<Signature>::template call<F>),
        hand_over(std::make_unique<F>(std::move(callable))), &detail::free_closure_data<F>, flags);
}

// A `GAsyncReadyCallback` with its user data that calls `callable(source, result)` once and then
// frees it.
struct ReadyCallback {
    GAsyncReadyCallback callback;
    gpointer data;
};

template <typename F> ReadyCallback when_ready(F callable) {
    return {[](GObject* source, GAsyncResult* result, gpointer data) {
                const std::unique_ptr<F> owned(static_cast<F*>(data));
                (*owned)(source, result);
            },
            hand_over(std::make_unique<F>(std::move(callable)))};
}

} // namespace studio::shell::gtk
