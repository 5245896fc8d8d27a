/*
 * Fills a PageStyle from the widget's style context and GTK settings, colours first, then the
 * font. A value that the theme or the font setting does not supply keeps what PageStyle starts
 * with.
 */
#include "shell/gtk/window_page_style.h"

#include "shell/gtk/glib_ptr.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace studio::shell::gtk {

namespace {

// Clamping comes first, so a component outside 0 to 1 still lands within 0 to 255. 0.5 gives
// 127.5, which lround takes to 128.
int channel(double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// Keeps `fallback` when the theme does not name the colour.
void theme_colour(GtkStyleContext* style, const char* name, std::string& colour) {
    GdkRGBA rgba;
    if (!gtk_style_context_lookup_color(style, name, &rgba))
        return;
    // Alpha is dropped, so a translucent theme colour comes out opaque.
    colour = "rgb(" + std::to_string(channel(rgba.red)) + ", " +
             std::to_string(channel(rgba.green)) + ", " + std::to_string(channel(rgba.blue)) + ")";
}

} // namespace

PageStyle window_page_style(GtkWidget* widget) {
    PageStyle style;
    auto* context = gtk_widget_get_style_context(widget);
    theme_colour(context, "theme_bg_color", style.background);
    theme_colour(context, "theme_fg_color", style.text);
    theme_colour(context, "theme_selected_bg_color", style.accent);
    theme_colour(context, "theme_selected_fg_color", style.accent_text);

    gchar* name = nullptr;
    g_object_get(gtk_widget_get_settings(widget), "gtk-font-name", &name, nullptr);
    const GCharPtr font_name(name);
    if (font_name) {
        PangoFontDescription* font = pango_font_description_from_string(font_name.get());
        if (const char* family = pango_font_description_get_family(font))
            style.font_family = family;
        // Zero means the font name sets no size, and an absolute size is not in points; both are
        // passed over. "Sans 10.5" is held as 10752, and divided by 1024 gives 10.5.
        if (pango_font_description_get_size(font) > 0 &&
            !pango_font_description_get_size_is_absolute(font))
            style.font_points = pango_font_description_get_size(font) / double(PANGO_SCALE);
        pango_font_description_free(font);
    }
    return style;
}

} // namespace studio::shell::gtk
