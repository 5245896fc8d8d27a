/*
 * Turns RGBA pixels into pixbufs in two ways that differ in who owns the memory: one keeps its own
 * copy, the other points into the caller's buffer.
 */
#include "shell/gtk/image_pixbuf.h"

#include <limits>

namespace studio::shell::gtk {

GObjectPtr<GdkPixbuf> image_pixbuf(const platform::Image& image) {
    const auto width = image.width();
    const auto height = image.height();
    constexpr auto most = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    // The order matters: zero is ruled out before the division, and the width limit keeps width *
    // 4 within an int. A width of 100 has 400-byte rows, so the height may reach 2147483647 / 400
    // = 5368709.
    if (width == 0 || height == 0 || width > most / 4 || height > most / (width * 4) ||
        image.rgba().size() != std::size_t{width} * height * 4)
        return nullptr;
    GBytes* bytes = g_bytes_new(image.rgba().data(), image.rgba().size());
    GObjectPtr<GdkPixbuf> pixbuf(
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width),
                                  static_cast<int>(height), static_cast<int>(width * 4)));
    // The pixbuf holds its own reference, so the copied bytes live until it goes.
    g_bytes_unref(bytes);
    return pixbuf;
}

Result<GObjectPtr<GdkPixbuf>> window_icon_pixbuf(std::span<const std::uint8_t> rgba) {
    constexpr int side = 32;
    if (rgba.size() != side * side * 4)
        return Error{"the window icon is not 32 by 32 RGBA pixels"};
    auto* pixbuf = gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, side, side,
                                            side * 4, nullptr, nullptr);
    if (!pixbuf)
        return Error{"the window icon could not be converted"};
    return GObjectPtr<GdkPixbuf>(pixbuf);
}

} // namespace studio::shell::gtk
