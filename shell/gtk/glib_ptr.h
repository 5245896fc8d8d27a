#pragma once

#include <glib.h>
#include <memory>

namespace studio::shell::gtk {

// Frees what GLib handed over with the function GLib names for it.
template <auto free_function> struct GLibFree {
    template <typename T> void operator()(T* owned) const {
        if (owned)
            free_function(owned);
    }
};

// An error GLib reported; freed with it.
using GErrorPtr = std::unique_ptr<GError, GLibFree<g_error_free>>;
// A string GLib allocated for the caller.
using GCharPtr = std::unique_ptr<gchar, GLibFree<g_free>>;

// Lets a GLib function that reports through a `T**` fill an owning pointer: the pointer takes
// what was written once the call's full expression ends. Not for variadic functions such as
// g_object_get, which take no conversion.
template <typename Owner> class OutPointer {
  public:
    explicit OutPointer(Owner& owner) : m_owner(owner) {}
    ~OutPointer() { m_owner.reset(m_written); }
    OutPointer(const OutPointer&) = delete;
    OutPointer& operator=(const OutPointer&) = delete;
    operator typename Owner::pointer *() { return &m_written; }

  private:
    Owner& m_owner;
    typename Owner::pointer m_written = nullptr;
};

template <typename Owner> OutPointer<Owner> out(Owner& owner) {
    return OutPointer<Owner>(owner);
}

} // namespace studio::shell::gtk
