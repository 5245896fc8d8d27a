#include "shell/gtk/image_pixbuf.h"

#include <limits>

namespace studio::shell::gtk {

GObjectPtr<GdkPixbuf> image_pixbuf(const platform::Image& image) {
    const auto width = image.width();
    const auto height = image.height();
    constexpr auto most = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    if (width == 0 || height == 0 || width > most / 4 || height > most / (width * 4) ||
        image.rgba().size() != std::size_t{width} * height * 4)
        return nullptr;
    GBytes* bytes = g_bytes_new(image.rgba().data(), image.rgba().size());
    GObjectPtr<GdkPixbuf> pixbuf(
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width),
                                  static_cast<int>(height), static_cast<int>(width * 4)));
    g_bytes_unref(bytes);
    return pixbuf;
}

} // namespace studio::shell::gtk
