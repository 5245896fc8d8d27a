#pragma once

#include "platform/image.h"
#include "shell/gtk/gobject_ptr.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace studio::shell::gtk {

// A copy of the image's pixels as a pixbuf; null when it has no pixels or GDK cannot hold its
// size. The pixels must fill the size (the menu family checks that when it takes an image).
GObjectPtr<GdkPixbuf> image_pixbuf(const platform::Image& image);

} // namespace studio::shell::gtk
