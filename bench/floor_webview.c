/* The floor for the start-up benchmark: the least a WebKitGTK 4.1 program does to show
 * one page in an 800 by 600 window. Usage: floor_webview [ADDRESS CERTIFICATE HOST] (see
 * floor_start). */
#include "floor_studio.h"

int main(int argc, char** argv) {
    int status = 0;
    const char* address = floor_start(&argc, &argv, &status);
    if (!address)
        return status;
    WebKitWebContext* context = webkit_web_context_get_default();

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "delete-event", G_CALLBACK(floor_on_delete), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
