/*
 * Keeps a pointer to a window's content widget as data on the window object, and measures the
 * window around it. Both measurements look the widget up again on each call and have a fallback
 * without one: the whole client size, or a chrome of 0.
 */
#include "shell/gtk/content_area.h"

namespace studio::shell::gtk {

namespace {

constexpr const char* content_key = "shell-content-area";

GtkWidget* content_of(GtkWindow* window) {
    return static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(window), content_key));
}

} // namespace

void set_content_area(GtkWindow* window, GtkWidget* content) {
    // The window takes no reference, so the content widget must stay alive as long as the window
    // is measured.
    g_object_set_data(G_OBJECT(window), content_key, content);
}

GdkRectangle content_rectangle(GtkWindow* window) {
    GdkRectangle area{0, 0, 0, 0};
    GtkWidget* content = content_of(window);
    if (content == nullptr) {
        gtk_window_get_size(window, &area.width, &area.height);
        return area;
    }
    // Only the width and height of the allocation survive; x and y are replaced below by the
    // offset within the window.
    gtk_widget_get_allocation(content, &area);
    // Until both are realized the offset is unknown; nothing is placed on the screen yet.
    if (!gtk_widget_translate_coordinates(content, GTK_WIDGET(window), 0, 0, &area.x, &area.y))
        area.x = area.y = 0;
    return area;
}

int chrome_height(GtkWindow* window) {
    GtkWidget* content = content_of(window);
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
    if (content == nullptr || child == nullptr || child == content || !GTK_IS_CONTAINER(child))
        return 0;
    int height = 0;
    GList* children = gtk_container_get_children(GTK_CONTAINER(child));
    for (GList* entry = children; entry != nullptr; entry = entry->next) {
        auto* widget = static_cast<GtkWidget*>(entry->data);
        if (widget == content)
            continue;
        int natural = 0;
        // Natural heights are added up, which suits a vertical stack: siblings of 28 and 6 give
        // 34. They can be asked for before anything has been laid out.
        gtk_widget_get_preferred_height(widget, nullptr, &natural);
        height += natural;
    }
    // Frees the list alone; the widgets still belong to the container.
    g_list_free(children);
    return height;
}

} // namespace studio::shell::gtk
