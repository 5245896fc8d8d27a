#pragma once

#include "platform/menu_accelerator.h"

#include <gtk/gtk.h>
#include <optional>

namespace studio::shell::gtk {

struct GtkAccelerator {
    guint key = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    bool operator==(const GtkAccelerator&) const = default;
};

// The key and modifiers GTK matches for a model accelerator; none when GTK cannot use it.
std::optional<GtkAccelerator> gtk_accelerator(const platform::Accelerator& accelerator);

} // namespace studio::shell::gtk
