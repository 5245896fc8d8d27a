#pragma once

#include "platform/image.h"
#include "shell/gtk/gobject_ptr.h"
#include "support/result.h"

#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <span>

namespace studio::shell::gtk {

// A copy of the image's pixels as a pixbuf; null when it has no pixels or GDK cannot hold its
// size. The pixels must fill the size (the menu family checks that when it takes an image).
GObjectPtr<GdkPixbuf> image_pixbuf(const platform::Image& image);

// The program's window icon over the context's pixels (32 by 32 RGBA, rows top to bottom), which
// live as long as the process; nothing is copied.
Result<GObjectPtr<GdkPixbuf>> window_icon_pixbuf(std::span<const std::uint8_t> rgba);

} // namespace studio::shell::gtk
